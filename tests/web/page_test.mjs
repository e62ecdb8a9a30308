// The browser build played as a phone's player would: headless Chromium opens the served
// page at a 20:9 landscape phone's shape with touch, and the test checks, failing on the
// first miss, that
//  - the page's download (compressed, as served) fits the budget and the home screen comes
//    with no console error, its first frame timed;
//  - the sound device, held back by the browser, starts on the first touch;
//  - a touch on ADVENTURE and on level 1 starts a battle, where one finger drags the stick
//    while another presses a button, and the fighter walks;
//  - a screenshot shows the fighters where the game places them;
//  - the canvas follows a resize to 16:9;
//  - a setting changed by touch is in the browser's storage after a reload;
//  - a two-player round takes a finger on each stick at once, the pause menu a key and the
//    mouse, and a survival battle starts from the home screen.
// Usage: node tests/web/page_test.mjs PAGE_DIR OUT_DIR (the screenshots go to OUT_DIR).
// Exit 0 passed, 1 failed, 77 skipped (no page built: `make web` builds it).
import { existsSync, mkdirSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Browser } from './cdp.mjs';
import { decodePng } from './png.mjs';
import { serve } from '../../web/serve.mjs';

const [pageDir = 'build/web', outDir = 'build/web-page'] = process.argv.slice(2);
if (!existsSync(join(pageDir, 'ragbrawl.wasm'))) {
  console.log(`skipped: no page in ${pageDir} (make web builds it; make test does too)`);
  process.exit(77);
}
mkdirSync(outDir, { recursive: true });

const kMaxDownloadBytes = 15 * 1024 * 1024;
const kPhone = { width: 800, height: 360, deviceScaleFactor: 2 };  // 1600x720 pixels, 20:9
const kMenu = '/Menu/Canvas/HomeMenuUI/MainScreenUI';
const kAdventure = `${kMenu}/Home/RightDock/RightHome/Adventure`;
const kLevel1 = `${kMenu}/Level/Levels/Beginner/Grid/Level1`;
const kSettings = `${kMenu}/Home/Settings`;
const kSoundOn = `${kMenu}/Setting/Panel/Sound/On`;
const kSoundOff = `${kMenu}/Setting/Panel/Sound/Off`;
const kBack = `${kMenu}/Home/Back`;
const kPvp = `${kMenu}/Home/RightDock/RightHome/PVP`;
const kSurvival = `${kMenu}/Home/RightDock/RightHome/Survival`;
const kPause = '/Menu/PauseCanvas/GameMenuUI';

const figures = {};
const consoleLines = [];  // the page's last console lines, shown when a check fails
function check(ok, what) {
  if (!ok) throw new Error(what);
}
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

function downloadBytes() {
  return readdirSync(pageDir).reduce((sum, f) => sum + statSync(join(pageDir, f)).size, 0);
}

async function main() {
  figures.filesMB = +(downloadBytes() / 1048576).toFixed(2);

  const server = await serve(pageDir, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    let downloaded = 0;
    page.on((method, p) => {
      if (method === 'Network.loadingFinished') downloaded += p.encodedDataLength;
      if (method === 'Runtime.consoleAPICalled')
        consoleLines.splice(0, consoleLines.length - 40, `${p.type}: ${p.args.map((a) => a.value ?? a.description).join(' ')}`);
      if (method === 'Runtime.exceptionThrown')
        errors.push(p.exceptionDetails.exception?.description || p.exceptionDetails.text);
      else if (method === 'Runtime.consoleAPICalled' && (p.type === 'error' || p.type === 'assert'))
        errors.push(p.args.map((a) => a.value ?? a.description).join(' '));
      else if (method === 'Log.entryAdded' && p.entry.level === 'error')
        errors.push(`${p.entry.text} ${p.entry.url || ''}`);
    });
    await page.send('Runtime.enable');
    await page.send('Log.enable');
    await page.send('Page.enable');
    await page.send('Network.enable');
    // A phone held sideways: its size, pixel density and touch screen.
    const shape = (metrics) => page.send('Emulation.setDeviceMetricsOverride', {
      ...metrics, mobile: true, screenOrientation: { type: 'landscapePrimary', angle: 90 } });
    await shape(kPhone);
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

    const noErrors = (when) => check(errors.length === 0, `console errors ${when}:\n  ${errors.join('\n  ')}`);
    const call = (fn, ...args) =>
      page.evaluate(`Module.ccall(${JSON.stringify(fn)}, 'string', [${args.map(() => "'string'")}], ${JSON.stringify(args)})`);
    const place = async (path) => {
      const text = await call('ragbrawl_place', path);
      check(text, `${path} is not in the scene`);
      return JSON.parse(text);
    };
    const shown = (path) => `Module._ragbrawl_shown && Module.ccall('ragbrawl_shown', 'number', ['string'], [${JSON.stringify(path)}])`;
    const waitShown = (path, ms) => page.waitFor(shown(path), `${path} to be shown`, ms);
    const field = async (path, name) => JSON.parse((await call('ragbrawl_field', path, name)) || 'null');
    // A point of the game's screen in the page's CSS pixels, where touches land.
    const cssPoint = async (path) => {
      const p = await place(path);
      const [w, h] = await page.evaluate('[innerWidth, innerHeight]');
      return { x: (p.screen[0] * w) / p.size[0], y: (p.screen[1] * h) / p.size[1] };
    };
    const touch = (type, points) => page.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const pressKey = async (key, code, windowsVirtualKeyCode) => {
      await page.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key, code, windowsVirtualKeyCode });
      await sleep(100);
      await page.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode });
    };
    const tap = async (path) => {
      const at = await cssPoint(path);
      await touch('touchStart', [{ ...at, id: 1 }]);
      await sleep(60);
      await touch('touchEnd', []);
    };
    // Waits for `n` frames of the game: at most 60 a second, so at least n/60 s of its time
    // (a transition or a fall takes game time, however slowly a loaded machine draws).
    const frameCount = async () => JSON.parse(await page.evaluate("Module.ccall('ragbrawl_frame_figures', 'string', [], [])")).frames;
    const waitFrames = async (n) => {
      const until = (await frameCount()) + n;
      await page.waitFor(`JSON.parse(Module.ccall('ragbrawl_frame_figures', 'string', [], [])).frames >= ${until}`, `${n} frames`, 30000);
    };
    const loaded = async () => {
      await page.waitFor('Module.firstFrameMs', 'the first drawn frame', 30000);
      await waitShown(kAdventure, 20000);
    };

    // Home, with nothing said on the console.
    await page.send('Page.navigate', { url });
    await loaded();
    figures.firstFrameMs = Math.round(await page.evaluate('Module.firstFrameMs'));
    figures.downloadMB = +(downloaded / 1048576).toFixed(2);
    check(downloaded <= kMaxDownloadBytes,
      `loading the page downloaded ${figures.downloadMB} MB, more than the 15 MB budget`);
    noErrors('while loading');
    const canvas = await page.evaluate(
      '[canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight, innerWidth, innerHeight]');
    check(canvas[2] === canvas[4] && canvas[3] === canvas[5],
      `the canvas is ${canvas[2]}x${canvas[3]} on a ${canvas[4]}x${canvas[5]} page, not the whole of it`);
    check(canvas[0] === kPhone.width * kPhone.deviceScaleFactor,
      `the canvas has ${canvas[0]} pixels across on a ${kPhone.width * kPhone.deviceScaleFactor}-pixel screen`);

    // The first touch starts the sound. Headless Chromium lets sound start without one, so
    // the test holds it back as a phone's browser does.
    const audio = "(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none')";
    check(await page.evaluate(audio) !== 'none', 'the program opened no sound device');
    await page.evaluate('Module.SDL2.audioContext.suspend()');
    check(await page.evaluate(audio) === 'suspended', `the sound is ${await page.evaluate(audio)} before a touch`);
    await tap(kAdventure);
    await page.waitFor(`${audio} === 'running'`, 'the sound to start on the first touch', 15000);

    // Level 1 by touch.
    await waitShown(kLevel1, 15000);
    await waitFrames(60);  // the screen's transition
    await tap(kLevel1);
    await waitShown('/Arena', 15000);
    await waitFrames(90);  // the fighters drop in
    const withComponent = async (type) => JSON.parse(await call('ragbrawl_with', type));
    const bound = async (type, binding) => {
      for (const path of await withComponent(type))
        if (await field(path, `${type}.binding`) === binding) return path;
      throw new Error(`no ${type} bound to "${binding}" is shown in the battle`);
    };
    const [player] = await withComponent('PlayerManager');
    check(player, "no player's fighter in the battle");
    const stick = await bound('Joystick', 'move');
    const button = await bound('Button', 'throw');

    // One finger holds the stick to the right while another presses a button.
    const from = (await place(player)).world;
    const s = await cssPoint(stick), b = await cssPoint(button);
    await touch('touchStart', [{ ...s, id: 1 }]);
    for (let dx = 10; dx <= 60; dx += 10) {
      await touch('touchMove', [{ x: s.x + dx, y: s.y, id: 1 }]);
      await sleep(30);
    }
    await touch('touchStart', [{ x: s.x + 60, y: s.y, id: 1 }, { ...b, id: 2 }]);
    await waitFrames(72);
    await touch('touchEnd', [{ x: s.x + 60, y: s.y, id: 1 }]);
    await touch('touchEnd', []);
    const to = (await place(player)).world;
    figures.walkedUnits = +(to[0] - from[0]).toFixed(2);
    check(to[0] - from[0] > 1,
      `the fighter went from x ${from[0]} to ${to[0]} with the stick held right`);

    // A battle frame's cost in the page: drawn, then without its drawing (the work of a
    // headless native frame), then the picture.
    const timeFrames = async () => {
      await page.evaluate("Module.ccall('ragbrawl_reset_frame_figures', null, [], [])");
      await sleep(3000);
      return JSON.parse(await page.evaluate("Module.ccall('ragbrawl_frame_figures', 'string', [], [])"));
    };
    const frames = await timeFrames();
    figures.battleFrames = frames.frames;
    figures.battleFrameMs = +frames.frameMs.toFixed(3);
    check(frames.frames >= 10, `only ${frames.frames} frames in 3 s: the loop does not run every animation frame`);
    await page.evaluate("Module.ccall('ragbrawl_set_drawing', null, ['number'], [0])");
    figures.battleFrameUndrawnMs = +(await timeFrames()).frameMs.toFixed(3);
    await page.evaluate("Module.ccall('ragbrawl_set_drawing', null, ['number'], [1])");
    await waitFrames(2);  // the canvas shows today's battle again before it is photographed
    // The next enemy may still be on its way in.
    const enemies = await page.waitFor(
      "(e => e.length && e)(JSON.parse(Module.ccall('ragbrawl_with', 'string', ['string'], ['EnemyManager'])))",
      'an enemy in the battle', 15000);
    await checkFightersDrawn(page, place, [[player], enemies], 'battle-20x9.png');
    noErrors('in the battle');

    // The canvas follows the page to a 16:9 shape.
    await shape({ width: 1280, height: 720, deviceScaleFactor: 1 });
    await page.waitFor(`(p => p && JSON.parse(p).size[0] === 1280 && JSON.parse(p).size[1] === 720)(Module.ccall('ragbrawl_place', 'string', ['string'], ['/Arena']))`,
      'the game to lay itself out at 1280x720', 15000);
    await waitFrames(30);
    await checkFightersDrawn(page, place, [[player]], 'battle-16x9.png');
    await shape(kPhone);

    // Home through the pause menu (the Escape key), the sound turned off in the settings.
    await pressKey('Escape', 'Escape', 27);
    await waitShown(kPause, 15000);
    await tap(`${kPause}/Panel/Home`);
    await waitShown(kAdventure, 15000);
    await waitFrames(60);
    await tap(kSettings);
    await waitShown(kSoundOn, 15000);
    await waitFrames(60);
    const saves = await page.evaluate('Module.ragbrawlSaves');
    await tap(kSoundOn);
    await waitShown(kSoundOff, 15000);
    check(await field('/Menu', 'SettingControllerUI.Sounds') === false, 'the sound toggle did not turn the sound off');
    await page.waitFor(`Module.ragbrawlSaves > ${saves} && !Module.ragbrawlSaving()`, 'the setting to be stored', 15000);
    await tap(kBack);
    noErrors('on the home and settings screens');

    // A reload keeps it.
    const stored = await page.evaluate("FS.readdir('/libsdl/Ragbrawl/Ragbrawl').filter(f => f[0] !== '.').sort()");
    await page.send('Page.reload', { ignoreCache: true });
    await sleep(200);
    await loaded();
    const after = await page.evaluate("FS.readdir('/libsdl/Ragbrawl/Ragbrawl').filter(f => f[0] !== '.').sort()");
    check(JSON.stringify(after) === JSON.stringify(stored),
      `the data folder held ${stored.join(', ')} before the reload and ${after.join(', ')} after`);
    check(await field('/Menu', 'SettingControllerUI.Sounds') === false, 'the sound is on again after a reload');
    figures.stored = after.join(' ');
    noErrors('after the reload');

    // Two players: a finger on each stick at once, each fighter going its stick's way.
    await tap(kPvp);
    await waitShown('/Menu/Canvas/BattleUIPVP/JoystickP2', 15000);
    await waitFrames(90);
    const [p1] = await withComponent('PlayerManager');
    const [p2] = await withComponent('EnemyManager');
    check(p1 && p2 && await field(p2, 'EnemyManager.P2') === true, 'the two-player round has no two fighters');
    const s1 = await cssPoint('/Menu/Canvas/BattleUIPVP/JoystickP1'), s2 = await cssPoint('/Menu/Canvas/BattleUIPVP/JoystickP2');
    const from1 = (await place(p1)).world[0], from2 = (await place(p2)).world[0];
    await touch('touchStart', [{ ...s1, id: 1 }, { ...s2, id: 2 }]);
    for (let dx = 10; dx <= 60; dx += 10) {
      await touch('touchMove', [{ x: s1.x + dx, y: s1.y, id: 1 }, { x: s2.x - dx, y: s2.y, id: 2 }]);
      await sleep(30);
    }
    await waitFrames(60);
    await touch('touchEnd', []);
    const to1 = (await place(p1)).world[0], to2 = (await place(p2)).world[0];
    figures.pvpWalked = [+(to1 - from1).toFixed(2), +(to2 - from2).toFixed(2)];
    check(to1 - from1 > 1 && from2 - to2 > 1,
      `with the sticks held apart player 1 went ${to1 - from1} and player 2 ${to2 - from2} along x`);

    // Home by the mouse on the pause menu, then a survival battle by touch.
    await pressKey('p', 'KeyP', 80);
    await waitShown(kPause, 15000);
    const home = await cssPoint(`${kPause}/Panel/Home`);
    for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
      await page.send('Input.dispatchMouseEvent', { type, ...home, button: 'left', clickCount: 1 });
    await waitShown(kSurvival, 15000);
    await waitFrames(60);
    await tap(kSurvival);
    await waitShown('/Menu/Canvas/BattleUI/Pause', 15000);
    check(await field('/Arena', 'LocalForSurvival.wave') === 0, 'the survival battle did not start at wave 0');
    noErrors('in the two-player and survival battles');
  } finally {
    server.close();
    await browser.close().catch((e) => console.error(`(closing the browser: ${e.message})`));
  }
}

// The screenshot (kept in OUT_DIR) shows a fighter of each group where the game places it:
// around its chest, pixels of many colours (a drawn fighter gives about a hundred shades in
// 5 bits a channel; the arena's plain walls and sky fifteen at most).
// The game stands still meanwhile, so that the places are those of the picture.
async function checkFightersDrawn(page, place, groups, file) {
  await page.evaluate('Module.pauseMainLoop()');
  const places = new Map();
  for (const path of groups.flat()) places.set(path, await place(`${path}/Chest`));
  const shot = await page.send('Page.captureScreenshot', { format: 'png' });
  await page.evaluate('Module.resumeMainLoop()');
  const png = Buffer.from(shot.data, 'base64');
  writeFileSync(join(outDir, file), png);
  const image = decodePng(png);
  for (const group of groups) {
    const seen = [];
    for (const path of group) {
      const p = places.get(path);
      const x = (p.screen[0] * image.width) / p.size[0], y = (p.screen[1] * image.height) / p.size[1];
      const inside = x >= 0 && x < image.width && y >= 0 && y < image.height;
      const n = inside ? colours(image, x, y, image.height * 0.04).size : 0;
      seen.push(`${path} at (${Math.round(x)}, ${Math.round(y)}): ${n} colours`);
      figures[`${file}:${path.split('/').pop()}`] = n;
      if (n >= 40) break;
      if (seen.length === group.length) throw new Error(`${file} shows none of ${seen.join('; ')}`);
    }
  }
}

function colours(image, cx, cy, r) {
  const seen = new Set();
  for (let y = Math.max(0, Math.round(cy - r)); y < Math.min(image.height, cy + r); ++y)
    for (let x = Math.max(0, Math.round(cx - r)); x < Math.min(image.width, cx + r); ++x) {
      const i = (y * image.width + x) * 4;
      seen.add((image.rgba[i] >> 3) << 10 | (image.rgba[i + 1] >> 3) << 5 | image.rgba[i + 2] >> 3);
    }
  return seen;
}

try {
  await main();
  console.log(`web page: passed ${JSON.stringify(figures)}`);
  process.exit(0);
} catch (e) {
  console.error(`web page: FAILED: ${e.message}\n${JSON.stringify(figures)}\n` +
    `the page's console:\n  ${consoleLines.join('\n  ')}`);
  process.exit(1);
}
