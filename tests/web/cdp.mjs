// A small client of Chromium's DevTools protocol over --remote-debugging-pipe: messages are
// JSON, each ended by a NUL byte, written to the browser's fd 3 and read from its fd 4.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export class Browser {
  /// Starts headless Chromium with a fresh profile (so its storage starts empty).
  static async launch(binary = process.env.CHROMIUM || 'chromium') {
    const profile = mkdtempSync(join(tmpdir(), 'ragbrawl-chromium-'));
    const args = [
      '--headless=new', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      '--no-first-run', '--no-default-browser-check', '--disable-extensions',
      '--disable-background-networking', '--disable-component-update', '--mute-audio',
      // WebGL without a graphics card: Chromium's software renderer.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--autoplay-policy=user-gesture-required', '--window-size=1280,720', 'about:blank',
    ];
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    const child = spawn(binary, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    let stderr = '';
    child.stderr.on('data', (d) => { stderr = (stderr + d).slice(-4000); });
    const b = new Browser(child, profile, () => stderr);
    await b.send('Browser.getVersion');
    return b;
  }

  constructor(child, profile, stderr) {
    this.child = child;
    this.profile = profile;
    this.stderr = stderr;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.exited = new Promise((ok) => child.once('exit', (code) => {
      for (const [, w] of this.waiting) w.fail(new Error(`the browser exited (${code}): ${stderr()}`));
      this.waiting.clear();
      ok(code);
    }));
    let buffer = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end; (end = buffer.indexOf(0)) >= 0;) {
        const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        this.receive(message);
      }
    });
  }

  receive(m) {
    if (m.id !== undefined) {
      const w = this.waiting.get(m.id);
      this.waiting.delete(m.id);
      if (!w) return;
      if (m.error) w.fail(new Error(`${w.method}: ${m.error.message}`));
      else w.ok(m.result);
      return;
    }
    for (const l of this.listeners) l(m);
  }

  /// Sends one command (to the page's session when `sessionId` is given); resolves to its result.
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((ok, fail) => {
      this.waiting.set(id, { ok, fail, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  on(listener) { this.listeners.push(listener); }

  /// Opens a page and attaches to it: the returned Page sends within its session.
  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    return new Page(this, sessionId);
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((ok) => setTimeout(ok, 3000))]);
    } catch { /* it is going anyway */ }
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    await this.exited;
    // The browser's helper processes may still be writing to the profile for a moment.
    for (let tries = 0; ; ++tries) {
      try {
        rmSync(this.profile, { recursive: true, force: true });
        return;
      } catch (e) {
        if (tries >= 30) throw e;
        await new Promise((ok) => setTimeout(ok, 100));
      }
    }
  }
}

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
  }
  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }
  /// Calls `listener(method, params)` for every event of this page.
  on(listener) {
    this.browser.on((m) => { if (m.sessionId === this.sessionId && m.method) listener(m.method, m.params); });
  }
  /// The value of a JavaScript expression in the page (awaited when it is a promise).
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) {
      const d = r.exceptionDetails;
      throw new Error(`${expression}: ${(d.exception && d.exception.description) || d.text}`);
    }
    return r.result.value;
  }
  /// Waits until `expression` is truthy; its value, or an error naming `what` after `ms`.
  async waitFor(expression, what, ms = 20000) {
    const until = Date.now() + ms;
    for (;;) {
      const v = await this.evaluate(`(() => { try { return ${expression}; } catch (e) { return undefined; } })()`);
      if (v) return v;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
      await new Promise((ok) => setTimeout(ok, 50));
    }
  }
}
