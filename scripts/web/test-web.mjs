// The browser test: opens the page in headless Chromium, taps the start control as a player would
// and lets the seeded autoplay's finger play level 1 to the result (as the desktop's headless
// autoplay does, whose win it must match); reads the state
// the page reports (the headless dump's snapshot), leaves the result, reloads and finds the store
// kept, and takes screenshots. Fails on any console error or exception, when no frame is drawn,
// or when the store is not kept. Frames are counted, never timed; the rates it prints are for
// information only.
//
//   node --experimental-websocket test-web.mjs --page build-web [--desktop build/release/throng]
//        [--out DIR] [--seed N] [--size 540x960] [--pointer touch|mouse] [--damaged-store]
//   node --experimental-websocket test-web.mjs --self-test   (the driver against pages that fail)
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Chromium } from './chromium.mjs';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const PLAY_SECONDS = 300; // wall-clock patience for a level on a slow software renderer

class Failure extends Error {}

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? process.argv[at + 1] : fallback;
}

// Drives one page: its state, its console, a finger on it.
class Session {
  constructor(page, width, height) {
    this.page = page;
    this.width = width;
    this.height = height;
    this.errors = [];
    page.on((method, params) => {
      if (method === 'Runtime.exceptionThrown') {
        const details = params.exceptionDetails;
        this.errors.push(`exception: ${details.exception?.description ?? details.text}`);
      } else if (method === 'Runtime.consoleAPICalled' && (params.type === 'error' || params.type === 'assert')) {
        this.errors.push(`console.${params.type}: ${params.args.map((a) => a.value ?? a.description).join(' ')}`);
      }
    });
  }

  checkErrors() {
    if (this.errors.length) throw new Failure(`the page reported an error: ${this.errors[0]}`);
  }

  async state() {
    this.checkErrors();
    let text;
    try {
      text = await this.page.evaluate('JSON.stringify(typeof throngState === "function" ? throngState() : null)');
    } catch (error) {
      // A page on its way out or not yet in answers nothing; the next poll asks again.
      if (/navigated or closed|Execution context was destroyed|Cannot find context/.test(error.message)) return null;
      throw error;
    }
    return JSON.parse(text ?? 'null');
  }

  // Polls the state until `test` holds; fails naming `what` after `seconds`.
  async waitFor(what, test, seconds = 60) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const state = await this.state();
      if (state && test(state)) return state;
      if (Date.now() > end) throw new Failure(`${what}: not within ${seconds} s (last state: ${JSON.stringify(state)?.slice(0, 400)})`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  // A control's centre in page pixels, from the drawable pixels (origin bottom left) the page gives.
  where(state, control) {
    const at = state.page.controls[control];
    if (!at) return null;
    const [w, h] = state.page.screen;
    return { x: (at[0] * this.width) / w, y: ((h - at[1]) * this.height) / h };
  }

  // One finger (or, with --pointer mouse, the left button) going down, moving or coming up.
  async touch(type, x, y) {
    if (this.pointer === 'mouse') {
      const mouseType = { touchStart: 'mousePressed', touchMove: 'mouseMoved', touchEnd: 'mouseReleased' }[type];
      // A mouse comes to a place before it presses there (SDL takes a press's place from the moves).
      if (type === 'touchStart') await this.page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
      await this.page.send('Input.dispatchMouseEvent', {
        type: mouseType, x, y, button: 'left', buttons: type === 'touchEnd' ? 0 : 1, clickCount: 1,
      });
      return;
    }
    await this.page.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }],
    });
  }

  // Returns once the page has drawn `count` more frames: a press and its release must land in
  // different frames, however slowly the page draws.
  async frames(count) {
    const from = (await this.state())?.page.frames ?? 0;
    await this.waitFor(`${count} frames`, (s) => s.page.frames >= from + count, 30);
  }

  // Down, a few frames, up: the event system sees it as a player's tap.
  async tap({ x, y }) {
    await this.touch('touchStart', x, y);
    await this.frames(3);
    await this.touch('touchEnd', x, y);
  }

  // Reloads, and returns once the new page is there: until then the old one still answers.
  async reload() {
    await this.page.evaluate('window.throngOldPage = true');
    await this.page.send('Page.reload', { ignoreCache: false });
    const end = Date.now() + 30000;
    for (;;) {
      const old = await this.page.evaluate('window.throngOldPage === true').catch(() => true);
      if (!old) return;
      if (Date.now() > end) throw new Failure('the page did not reload within 30 s');
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async screenshot(file) {
    if (!file) return;
    const shot = await this.page.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(file, Buffer.from(shot.data, 'base64'));
  }
}

async function openPage(browser, width, height, pointer) {
  const page = await browser.page();
  const phone = pointer === 'touch';
  await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: phone });
  if (phone) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
  const session = new Session(page, width, height);
  session.pointer = pointer;
  return session;
}

// The desktop's headless autoplay of the same level and seed: its JSON line.
function desktopLevel(throng, seed) {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'throng-web-desktop-'));
  try {
    const run = spawnSync(throng, ['--headless', '--autoplay', '--levels', '1', '--seed', String(seed), '--data-dir', dataDir],
      { encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'offscreen' } });
    if (run.status !== 0) throw new Failure(`the desktop autoplay failed (${run.status}): ${(run.stdout + run.stderr).slice(-400)}`);
    const line = run.stdout.trim().split('\n').filter((l) => l.startsWith('{')).pop();
    return JSON.parse(line);
  } finally {
    fs.rmSync(dataDir, { recursive: true, force: true });
  }
}

// A store that is no database, in IndexedDB: the next load must keep it aside, say so in one error
// line and start a fresh store at level 1.
async function checkDamagedStore(session) {
  await session.page.evaluate(`new Promise((resolve, reject) => {
    Module.FS.writeFile('/store/prefs.db', 'this is no SQLite database '.repeat(200));
    Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve(true)));
  })`);
  await session.reload();
  const fresh = await session.waitFor('the first frame on the damaged store', (s) => {
    session.errors = session.errors.filter((e) => !/preferences store .* is unreadable .* moved it to .* started a fresh store/.test(e));
    return s.page.frames >= 1 && s.level > 0;
  }, 60);
  const kept = await session.page.evaluate("Module.FS.readdir('/store').filter((name) => name.startsWith('prefs.db.corrupt-')).length");
  if (fresh.level !== 1 || fresh.money !== 0) throw new Failure(`a damaged store should give a fresh one, not level ${fresh.level} with money ${fresh.money}`);
  if (kept !== 1) throw new Failure(`the damaged store should be kept aside once in /store, found ${kept} copies`);
  return { level: fresh.level, keptAside: kept };
}

// The whole check of one page folder. Returns the figures; throws a Failure naming what went wrong.
export async function checkPage({
  folder, entry = '', firstFrameSeconds = 60, seed = 1, width = 540, height = 960, pointer = 'touch', out = null,
  desktop = null, damage = false, say = console.log,
}) {
  const shot = (name) => (out ? path.join(out, `web-${name}-${width}x${height}.png`) : null);
  if (out) fs.mkdirSync(out, { recursive: true });
  const server = await serve(folder);
  const base = `http://127.0.0.1:${server.address().port}/${entry}`;
  const browser = await Chromium.launch({ width, height });
  let session = null;
  try {
    session = await openPage(browser, width, height, pointer);
    const figures = {};
    const loadStarted = Date.now();
    await session.page.send('Page.navigate', { url: `${base}?autoplay&seed=${seed}` });
    await session.waitFor('the first frame', (s) => s.page.frames >= 1, firstFrameSeconds);
    figures.loadToFirstFrameMs = Date.now() - loadStarted;
    const start = await session.waitFor('the start screen', (s) => s.phase === 0 && s.page.controls.start && s.page.frames >= 30);
    await session.screenshot(shot('start'));
    say(`first frame ${figures.loadToFirstFrameMs} ms after navigation; the start screen of level ${start.level}`);
    if (start.level !== 1) throw new Failure(`a fresh profile should start at level 1, not ${start.level}`);

    // As a player: the start control; the seeded finger takes over the frame after it and sets the
    // crowd running, as on the desktop.
    await session.tap(session.where(start, 'start'));
    const playing = await session.waitFor('the seeded finger to set the crowd running', (s) => s.phase === 2 && s.page.seeded);
    let rateFrom = { frames: playing.page.frames, at: Date.now() };
    let levelShot = false;
    const result = await session.waitFor('the result screen', (s) => {
      if (!levelShot && s.page.seededFrames >= 600) {
        levelShot = true;
        figures.framesPerSecondInPlay = ((s.page.frames - rateFrom.frames) * 1000) / (Date.now() - rateFrom.at);
        session.screenshot(shot('level'));
      }
      return s.result.decided && !s.page.seeded;
    }, PLAY_SECONDS);
    figures.level = result.page.seededLevel;
    figures.seededFrames = result.page.seededFrames;
    say(`level 1 played in ${result.page.seededFrames} frames: ${JSON.stringify(result.page.seededLevel)}`);
    if (!result.result.success) throw new Failure(`level 1 was lost (${JSON.stringify(result.page.seededLevel)})`);
    if (!(result.money > 0)) throw new Failure(`level 1 raised no money (money ${result.money})`);
    if (desktop) {
      const theirs = desktopLevel(desktop, seed);
      figures.desktop = theirs;
      const ours = result.page.seededLevel;
      say(`desktop headless, same seed: ${JSON.stringify(theirs)}`);
      if (theirs.success !== ours.success) throw new Failure(`the desktop ${theirs.success ? 'won' : 'lost'} level 1 with seed ${seed}, the browser did not`);
      figures.differences = ['money', 'peak_members', 'members_at_boss'].filter((k) => theirs[k] !== ours[k])
        .map((k) => `${k}: desktop ${theirs[k]}, browser ${ours[k]}`);
      if (figures.differences.length) say(`differs from the desktop: ${figures.differences.join('; ')}`);
    }

    // The result screen's plain reward leads to level 2, which the store must keep.
    const offer = await session.waitFor('the result screen\'s "no thanks"', (s) => s.page.controls.noThanks, 30);
    await session.screenshot(shot('result'));
    let next = null;
    for (let i = 0; i < 20 && !next; ++i) {
      await session.tap(session.where(offer, 'noThanks'));
      next = await session.waitFor('level 2', (s) => s.level === 2 && s.phase === 0, 3).catch((e) => {
        if (!(e instanceof Failure) || session.errors.length) throw e;
        return null;
      });
    }
    if (!next) throw new Failure('tapping "no thanks" did not lead to level 2');
    const synced = await session.waitFor('the store to reach IndexedDB',
      (s) => !s.page.store.syncPending && s.page.store.syncsCompleted > 0, 30);
    figures.store = synced.page.store;
    const money = synced.money;
    await session.reload();
    const reloaded = await session.waitFor('the first frame after the reload', (s) => s.page.frames >= 1 && s.level > 0, 60);
    say(`after the reload: level ${reloaded.level}, money ${reloaded.money} (before it: level 2, money ${money})`);
    if (reloaded.level !== 2 || reloaded.money !== money)
      throw new Failure(`the store was not kept across the reload: level ${reloaded.level} and money ${reloaded.money}, expected level 2 and money ${money}`);
    session.checkErrors();
    if (damage) figures.damagedStore = await checkDamagedStore(session);
    return figures;
  } catch (error) {
    // What the page showed when it went wrong.
    if (out && session) await session.screenshot(path.join(out, `web-failure-${width}x${height}.png`)).catch(() => {});
    throw error;
  } finally {
    await browser.close();
    server.close();
  }
}

// The driver against small pages that each break one promise: it must fail each, for that reason.
async function selfTest() {
  const fixtures = path.join(here, 'test-pages');
  const cases = [
    { page: 'good', fails: null },
    { page: 'throws', fails: /reported an error: exception/ },
    { page: 'no-frame', fails: /the first frame: not within/ },
    { page: 'forgets-store', fails: /store was not kept/ },
  ];
  let bad = 0;
  for (const c of cases) {
    let outcome = null;
    try {
      await checkPage({ folder: fixtures, entry: `${c.page}/`, firstFrameSeconds: 10, say: () => {} });
    } catch (error) {
      if (!(error instanceof Failure)) throw error;
      outcome = error.message;
    }
    const ok = c.fails ? outcome && c.fails.test(outcome) : outcome === null;
    console.log(`${ok ? 'ok  ' : 'FAIL'} driver on "${c.page}": ${outcome ?? 'passed'}`);
    if (!ok) ++bad;
  }
  if (bad) {
    console.error(`test-web --self-test: ${bad} of ${cases.length} cases went the wrong way`);
    process.exit(1);
  }
}

if (process.argv.includes('--self-test')) {
  await selfTest();
} else {
  const [width, height] = option('--size', '540x960').split('x').map(Number);
  const out = option('--out', null);
  try {
    const figures = await checkPage({
      folder: option('--page', 'build-web'), seed: Number(option('--seed', '1')), width, height, out,
      desktop: option('--desktop', null), pointer: option('--pointer', 'touch'), damage: process.argv.includes('--damaged-store'),
    });
    if (out) fs.writeFileSync(path.join(out, `figures-${width}x${height}.json`), JSON.stringify(figures, null, 2) + '\n');
    console.log(`test-web: passed (${JSON.stringify(figures)})`);
  } catch (error) {
    console.error(`test-web: FAILED: ${error.message}`);
    process.exit(1);
  }
}
