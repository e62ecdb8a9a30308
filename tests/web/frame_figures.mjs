// A battle frame's cost in the page, for comparing with the native headless run of the same
// level and seed: headless Chromium opens the page at `?level=L&seed=S` on a 1280x720 screen
// (the native headless default), lets the first FROM frames pass, then times the next COUNT
// turns with the frame drawn and, in a second visit, undrawn (the work a headless native
// frame does). With --profile FILE it also samples the undrawn turns with the DevTools
// profiler and prints the functions taking the most time of their own.
// Usage: node tests/web/frame_figures.mjs PAGE_DIR [--level L] [--seed S] [--from FROM]
//        [--count COUNT] [--profile FILE]
// Prints one line of JSON: {"level", "seed", "from", "count", "drawnMs", "undrawnMs", "top"}.
import { writeFileSync } from 'node:fs';
import { Browser } from './cdp.mjs';
import { serve } from '../../web/serve.mjs';

const args = process.argv.slice(2);
const pageDir = args[0] && !args[0].startsWith('--') ? args.shift() : 'build/web';
const opt = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 ? args[i + 1] : fallback;
};
const level = +opt('level', 1), seed = +opt('seed', 1);
const from = +opt('from', 60), count = +opt('count', 600);
const profileFile = opt('profile', '');

const figuresOf = (page) =>
  page.evaluate("JSON.parse(Module.ccall('ragbrawl_frame_figures', 'string', [], []))");

// One visit: the mean turn of frames FROM+1 .. FROM+COUNT, drawn or not, sampled or not;
// back to back, the frames run as a headless native run makes them (the page's frame time
// is the browser's, and its frames wait for the screen's refresh between them).
async function visit(browser, url, drawn, profile, backToBack) {
  const page = await browser.newPage();
  page.on((method, p) => {
    if (method === 'Runtime.exceptionThrown')
      console.error(`page: ${p.exceptionDetails.exception?.description || p.exceptionDetails.text}`.slice(0, 3000));
    else if (method === 'Runtime.consoleAPICalled' && p.type === 'error')
      console.error(`page: ${p.args.map((a) => a.value ?? a.description).join(' ')}`);
  });
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Emulation.setDeviceMetricsOverride',
    { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false });
  if (profile) {
    await page.send('Profiler.enable');
    await page.send('Profiler.setSamplingInterval', { interval: 100 });
  }
  await page.send('Page.navigate', { url });
  await page.waitFor('Module.firstFrameMs', 'the first drawn frame', 60000);
  const run = (n) => page.evaluate(`Module.ccall('ragbrawl_headless_frames', 'number', ['number'], [${n}])`);
  if (backToBack) {
    // The browser's frames stop; the program's frames run one after another.
    await page.evaluate('Module.pauseMainLoop()');
    await page.evaluate("Module.ccall('ragbrawl_set_drawing', null, ['number'], [0])");
    await run(Math.max(0, from - (await figuresOf(page)).frames));
  } else {
    if (!drawn) await page.evaluate("Module.ccall('ragbrawl_set_drawing', null, ['number'], [0])");
    await page.waitFor(`JSON.parse(Module.ccall('ragbrawl_frame_figures', 'string', [], [])).frames >= ${from}`,
      `${from} frames`, 120000);
  }
  await page.evaluate("Module.ccall('ragbrawl_reset_frame_figures', null, [], [])");
  if (profile) await page.send('Profiler.start');
  if (backToBack) await run(count);
  else
    await page.waitFor(`JSON.parse(Module.ccall('ragbrawl_frame_figures', 'string', [], [])).frames >= ${count}`,
      `${count} timed frames`, 300000);
  const figures = await figuresOf(page);
  let top = [];
  if (profile) {
    const { profile: p } = await page.send('Profiler.stop');
    writeFileSync(profile, JSON.stringify(p));
    top = selfTimes(p);
  }
  await page.send('Page.close').catch(() => {});
  return { ms: figures.frameMs, frames: figures.frames, top };
}

// The functions' own time (ms) in a sampled profile, the largest first.
function selfTimes(p) {
  const byId = new Map(p.nodes.map((n) => [n.id, n]));
  const ms = new Map();
  for (let i = 0; i < p.samples.length; ++i) {
    const n = byId.get(p.samples[i]);
    const name = n.callFrame.functionName || `(${n.callFrame.url || 'anonymous'})`;
    ms.set(name, (ms.get(name) || 0) + (p.timeDeltas[i] || 0) / 1000);
  }
  return [...ms].filter(([name]) => name !== '(idle)' && name !== '(program)')
    .sort((a, b) => b[1] - a[1]).slice(0, 40).map(([name, t]) => [name, +t.toFixed(1)]);
}

const server = await serve(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/?level=${level}&seed=${seed}`;
const browser = await Browser.launch();
try {
  const drawn = await visit(browser, url, true, '', false);
  const undrawn = await visit(browser, url, false, '', false);
  const headless = await visit(browser, url, false, profileFile, true);
  console.log(JSON.stringify({ level, seed, from, count, drawnMs: +drawn.ms.toFixed(4),
    undrawnMs: +undrawn.ms.toFixed(4), backToBackMs: +headless.ms.toFixed(4),
    top: headless.top }));
} finally {
  server.close();
  await browser.close();
}
