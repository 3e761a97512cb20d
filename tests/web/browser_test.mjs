// Plays the web build in headless Chromium by emulated touch, the way a phone
// player would: the tutorial, the first game up to graduation, a normal game
// that is lost, watched again by touch, shared (the link copied and the card downloaded where Web Share
// is missing) and its link watched in a fresh browser; then reloads and finds the preferences kept, checks the back
// key, a page hidden and shown mid-game, a phone turned mid-game and the music
// slider by touch; goes through every screen at five window shapes (every
// control on screen, touch areas of 44 CSS px on portrait phones), checks Back
// on the menu, plays with the network cut off, and runs with a full localStorage.
// Opens the game in two windows at once, which hand the player's store over by
// Play here (the one in front and a minimised one), and in a browser without Web Locks.
// Checks the download against its budget and that the page installs as an
// app, and that a game lost with the scores board switched on is placed on the
// board served beside the page (the native snipnet-board), with the score the
// page's game gave. Fails on any console error. Screenshots and the measured
// figures (start-up times and long tasks are recorded, never judged) go to OUT.
//   node browser_test.mjs [SITE_FOLDER] [OUT_FOLDER] [BOARD_PROGRAM]
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import zlibModule from 'node:zlib';
import { serve } from './static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build/web/site'));
const out = path.resolve(process.argv[3] || path.join(here, '../../build/web/browser-test'));
const boardProgram = path.resolve(process.argv[4] || path.join(here, '../../build/release/snipnet-board'));
fs.mkdirSync(out, { recursive: true });
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const TABLET = { width: 820, height: 1180, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const report = { measured: {}, screenshots: [] };
// The game's own logic runs on the page's clock: the automation steps its
// frames (1/60 s of its time each), so a wait for it is bounded in frames and
// holds on a fast machine and a starved one alike. What the page does on its
// own (its display loop, fetches, the worker, audio) is waited for as it
// comes, for at most this long, which only ends a test that would hang.
const PATIENCE_MS = 180000;
const LOOK_EVERY_FRAMES = 6;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// What a first visit downloads and keeps for offline play, gzipped as a host would serve it.
const DOWNLOAD_BUDGET = 400 * 1024;

function chromiumArgs() {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses to run as root
  return args;
}

// Console errors and page errors of every page fail the test at the end.
const errors = [];
function watch(page, name) {
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(`${name}: console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => errors.push(`${name}: page error: ${e.message}`));
}

class Game {
  constructor(page) {
    this.page = page;
  }
  async command(line) {
    const answer = JSON.parse(await this.page.evaluate((l) => window.snipnet.command(l), line));
    assert.equal(answer.ok, true, `${line}: ${JSON.stringify(answer)}`);
    return answer;
  }
  state() { return this.command('state'); }
  async prefs() { return (await this.command('prefs')).prefs; }
  async cdp() {
    if (!this.session) this.session = await this.page.createCDPSession();
    return this.session;
  }
  // Canvas pixels (top-left origin, as the automation interface reports) to CSS pixels of the page.
  async toCss(px, py) {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, w: document.getElementById('canvas').width, h: document.getElementById('canvas').height };
    });
    return { x: box.left + (px * box.width) / box.w, y: box.top + (py * box.height) / box.h };
  }
  // Steps the game `n` frames of its own clock.
  frames(n) { return this.command(`frames ${n}`); }
  // A real touch swipe through Chromium's input pipeline, in canvas pixels,
  // its points `framesApart` frames of the game apart: frames the test steps,
  // or, `byPage`, the page's own loop's (while a game is watched only the page hands it the canvas's taps).
  async swipe(from, to, { steps = 6, framesApart = 1, byPage = false } = {}) {
    const cdp = await this.cdp();
    const a = await this.toCss(from.x, from.y);
    const b = await this.toCss(to.x, to.y);
    const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    const apart = () => (byPage ? this.pageFrames('the touch taken', framesApart) : this.frames(framesApart));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(a) });
    for (let i = 1; i <= steps; ++i) {
      await apart();
      const t = i / steps;
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t }) });
    }
    await apart();
    // The release is left to whichever frame comes next: the page's own, or the test's.
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  async tap(p, byPage = false) { await this.swipe(p, p, { steps: 0, framesApart: 2, byPage }); }
  // A screen may still be sliding in: its control is waited for, not assumed.
  async tapControl(name, { byPage = false } = {}) {
    const shown = (t) => t.controls[name] && t.controls[name].visible;
    const what = `control ${name} to show`;
    const s = byPage ? await this.waitFor(what, shown) : await this.until(what, shown, 300);
    await this.tap(center(s.controls[name]), byPage);
  }
  static describe(what, s) {
    return `${what}; last state: scene ${s.scene}, frame ${s.frame}, game ${JSON.stringify(s.game)}, teach ${JSON.stringify(s.teach)}`;
  }
  // Steps the game until `test` holds of its state, for at most `frames` frames.
  async until(what, test, frames = 600) {
    let s = await this.state();
    for (let stepped = 0; !test(s); stepped += LOOK_EVERY_FRAMES) {
      if (stepped >= frames) throw new Error(Game.describe(`no ${what} within ${frames} frames`, s));
      await this.frames(LOOK_EVERY_FRAMES);
      s = await this.state();
    }
    return s;
  }
  // Waits, stepping nothing, until `test` holds of the state the page's own
  // loop brings, looking once a display frame.
  async waitFor(what, test) {
    const end = Date.now() + PATIENCE_MS;
    let s = await this.state();
    while (!test(s)) {
      if (Date.now() > end) throw new Error(Game.describe(`timed out waiting for ${what}`, s));
      await this.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
      s = await this.state();
    }
    return s;
  }
  // Waits for the page's own loop to play `n` frames of the game.
  async pageFrames(what, n) {
    const from = (await this.state()).frame;
    return this.waitFor(what, (t) => t.frame >= from + n);
  }
  // The state once the screens stand still (their slides are over).
  async settled(frames = 600) {
    let last = JSON.stringify((await this.state()).controls);
    for (let stepped = 0; stepped < frames; stepped += 15) {
      await this.frames(15);
      const s = await this.state();
      const now = JSON.stringify(s.controls);
      if (now === last) return s;
      last = now;
    }
    throw new Error('the screens never stood still');
  }
  // The back key by the keyboard's Escape, held for frames of the game, once
  // it has re-armed (half a second after its last press).
  async escape() {
    await this.frames(36);
    await this.page.keyboard.down('Escape');
    await this.frames(2);
    await this.page.keyboard.up('Escape');
  }
  async screenshot(name) {
    const file = path.join(out, `${name}.png`);
    await this.page.screenshot({ path: file });
    report.screenshots.push(file);
  }
}

const center = (c) => ({ x: c.x + c.w / 2, y: c.y + c.h / 2 });

// The network on the screen: world (x, y) on the z = 0 plane to canvas pixels.
function toPixel(s, p) {
  const ppu = s.screen.h / 10;
  return { x: s.screen.w / 2 + p[0] * ppu, y: s.screen.h / 2 - p[1] * ppu };
}
function distanceToSegment(p, a, b) {
  const dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const t = l2 > 0 ? Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2)) : 0;
  return Math.hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}
// A short swipe across the middle of the segment farthest from every node, or null.
function planCut(s) {
  const ppu = s.screen.h / 10;
  const nodes = s.network.nodes.map((n) => toPixel(s, n.pos));
  const half = 0.3 * ppu, clearance = 0.55 * ppu;
  let best = null, bestClear = 0;
  for (const [i, j] of s.network.segments) {
    const a = nodes[i], b = nodes[j], len = Math.hypot(b.x - a.x, b.y - a.y);
    if (len < 4 * clearance) continue;
    const mid = { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 }, nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
    const from = { x: mid.x - nx * half, y: mid.y - ny * half }, to = { x: mid.x + nx * half, y: mid.y + ny * half };
    const onScreen = (p) => p.x > 0 && p.y > 0 && p.x < s.screen.w && p.y < s.screen.h;
    if (!onScreen(from) || !onScreen(to)) continue;
    const clear = Math.min(...nodes.map((n) => distanceToSegment(n, from, to)));
    if (clear > bestClear) { bestClear = clear; best = { from, to }; }
  }
  return bestClear >= clearance ? best : null;
}
// A swipe straight through the node nearest the middle of the screen.
function planLoss(s) {
  const ppu = s.screen.h / 10;
  const nodes = s.network.nodes.map((n) => toPixel(s, n.pos));
  const mid = { x: s.screen.w / 2, y: s.screen.h / 2 };
  const n = nodes.reduce((a, b) => (Math.hypot(a.x - mid.x, a.y - mid.y) < Math.hypot(b.x - mid.x, b.y - mid.y) ? a : b));
  return { from: { x: n.x - 0.8 * ppu, y: n.y }, to: { x: n.x + 0.8 * ppu, y: n.y } };
}

// Every visible control lies inside the screen. Left out: the theme list's
// rows, which scroll inside the list and are clipped to it, and the panels and
// the play area that lie under whole screens, as wide or tall as the screen or more.
function controlsOffScreen(s) {
  const inList = /^(slot|select|theme|swatches|themeName|lock|price)\d|^themeList$/;
  const underAScreen = (c) => c.w >= s.screen.w - 1 || c.h >= s.screen.h - 1;
  return Object.entries(s.controls)
    .filter(([name, c]) => c.visible && c.w > 0 && c.h > 0 && !inList.test(name) && !underAScreen(c))
    .filter(([, c]) => c.x < -1 || c.y < -1 || c.x + c.w > s.screen.w + 1 || c.y + c.h > s.screen.h + 1)
    .map(([name, c]) => `${name} ${JSON.stringify(c)}`);
}
// The controls a player touches, and the smallest side of each one's touch
// area (its own rectangle or the larger area of its "…Touch" child), in CSS pixels.
const touchControls = ['play', 'market', 'settings', 'pauseBut', 'exit', 'continie', 'restart', 'exit2', 'restart2',
  'back1', 'advertisement', 'buyConfirm', 'sound', 'music', 'sliderSound', 'sliderMusic', 'sliderSoundHandle',
  'sliderMusicHandle', 'hand', 'notifications', 'back2', 'rate', 'authors', 'close', 'continueAd'];
function touchSizes(s, cssPerPixel) {
  const sizes = {};
  for (const name of touchControls) {
    const c = s.controls[name];
    if (!c || !c.visible) continue;
    const t = s.controls[`${name}Touch`];
    const w = Math.max(c.w, t && t.visible ? t.w : 0), h = Math.max(c.h, t && t.visible ? t.h : 0);
    sizes[name] = Math.round(Math.min(w, h) * cssPerPixel * 10) / 10;
  }
  return sizes;
}
// Nodes whose centre lies off the screen.
function nodesOffScreen(s) {
  return s.network.nodes.map((n) => toPixel(s, n.pos))
    .filter((p) => p.x < 0 || p.y < 0 || p.x > s.screen.w || p.y > s.screen.h)
    .map((p) => `(${Math.round(p.x)}, ${Math.round(p.y)})`);
}
// Hides or shows the page as a phone does when the player switches apps.
// Shown, it says again what the browser says (hidden behind another tab).
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
    if (!h) {
      delete document.hidden;
      delete document.visibilityState;
    }
  }, hidden);
}
const audioStates = (page) => page.evaluate(() =>
  typeof AL !== 'undefined' && AL.contexts ? Object.values(AL.contexts).filter(Boolean).map((c) => c.audioCtx.state) : []);
// Until every audio context is in `state`, which the browser reaches in its own time; the checks that follow judge it.
const waitForAudio = (page, state) => page.waitForFunction((wanted) => typeof AL !== 'undefined' && AL.contexts &&
  Object.values(AL.contexts).filter(Boolean).every((c) => c.audioCtx.state === wanted), { timeout: PATIENCE_MS }, state)
  .catch(() => {});

// Swipes through a node until the game notices (the nodes drift meanwhile).
// A starved machine answers slowly, and the nodes drift further between the
// state read and the swipe: a miss is tried again, on the page's frames.
const SWIPE_TRIES = 16;
async function touchNode(game, what, done) {
  for (let attempt = 0; attempt < SWIPE_TRIES; ++attempt) {
    const plan = planLoss(await game.state());
    await game.swipe(plan.from, plan.to, { steps: 3 });
    // A touched node stops game time at once; a second swipe would land on the screens that follow.
    try {
      await game.until('a touched node', (t) => t.timeScale === 0 || done(t), 180);
    } catch (e) {
      if (attempt === SWIPE_TRIES - 1) throw e;
      continue;
    }
    return game.until(what, done, 1800);
  }
}

// The notice that another tab keeps the player's store covers this one.
const covered = (t) => t.controls.elsewhere?.visible === true;

// Until the browser has answered this tab's ask for the player's store (a Web
// Lock; the page keeps its answer in Module.snipnetStore, see
// web_store_lease.cpp), and the game has taken it: held here, or the notice.
async function storeAnswered(game) {
  await game.page.waitForFunction(() => window.Module?.snipnetStore?.lock > 0, { timeout: PATIENCE_MS, polling: 50 });
  return game.frames(2);
}

// This tab's game on the player's store: taken by Play here when another tab
// holds it, which lets it go (a hidden one at once, a shown one at its next
// frame, a closed one by closing). The tab must be in front, for its own loop.
async function takeTheStore(game) {
  await storeAnswered(game);
  if (!covered(await game.state())) return;
  await game.tapControl('playHere');
  await game.waitFor('the store handed over', (t) => !covered(t));
}

// A game from the menu's Play: cuts until one scores, which counts it, then lost through a node.
async function countAGame(game) {
  await game.tapControl('play');
  await game.until('a game', (t) => t.game.inGame && t.timeScale === 1 && t.controls.pauseBut.visible);
  assert.ok(await cutSegments(game, 1) >= 1, 'a cut scores');
  await touchNode(game, 'the lose screen', (t) => t.controls.youlose.visible);
  await game.tapControl('exit2');
  await game.until('the menu', (t) => t.controls.play.visible);
  return game.settled();
}

// In the first game after the tutorial a touched node freezes the game until
// the back key and resume (the nodes drift while a touch swipe is under way).
async function unfreeze(game, s) {
  if (s.timeScale !== 0) return s;
  if (!s.controls.pause.visible) {
    await game.escape();
    await game.until('the pause screen', (t) => t.controls.pause.visible && t.controls.continie.visible, 300);
  }
  await game.tapControl('continie');
  return game.until('the game again', (t) => t.timeScale === 1 && !t.game.lockIsGame, 300);
}

async function cutSegments(game, wanted) {
  let cut = 0;
  for (let tries = 0; cut < wanted && tries < wanted * SWIPE_TRIES; ++tries) {
    const s = await unfreeze(game, await game.state());
    const plan = planCut(s);
    if (!plan) { if (process.env.SNIPNET_TEST_VERBOSE) console.log("no clear cut"); await game.frames(12); continue; }
    const before = s.game.count;
    await game.swipe(plan.from, plan.to, { steps: 3 });
    // The cut is resolved 0.1 s of the game after the probe's first report.
    const after = await game.until('a scored cut', (t) => t.game.count > before, 120).catch(() => game.state());
    if (process.env.SNIPNET_TEST_VERBOSE) console.log(`cut try ${tries}: count ${before} -> ${after.game.count}, timeScale ${after.timeScale}`);
    if (after.game.count > before) cut += after.game.count - before;
  }
  return cut;
}

async function framesPerSecond(game, seconds) {
  const a = await game.state();
  const t0 = await game.page.evaluate(() => performance.now());
  // Real time: the rate is the page's own loop's, frames over wall-clock seconds.
  await sleep(seconds * 1000);
  const b = await game.state();
  const t1 = await game.page.evaluate(() => performance.now());
  return Math.round(((b.frame - a.frame) / ((t1 - t0) / 1000)) * 10) / 10;
}

// Long tasks and the loading note's texts, from the very start of the page.
function recordStartUp(page) {
  return page.evaluateOnNewDocument(() => {
    window.snipnetStartUp = { longTasks: [], notes: [] };
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.snipnetStartUp.longTasks.push({ start: e.startTime, ms: e.duration });
    }).observe({ type: 'longtask', buffered: true });
    new MutationObserver(() => {
      const note = document.getElementById('note');
      if (note && !note.hidden && note.textContent) window.snipnetStartUp.notes.push(note.textContent);
    }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
  });
}

async function openGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.snipnetTimings && window.snipnetTimings.firstGameFrame, { timeout: PATIENCE_MS });
  return page.evaluate(() => window.snipnetTimings.firstGameFrame);
}

// A scores board of the test's own, over a store in a scratch folder, played with the page's content.
const boardFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'snipnet-board-'));
const board = spawn(boardProgram, ['--store', path.join(boardFolder, 'board.sqlite3'), '--listen', '127.0.0.1:0',
  '--content', path.join(here, '../../content')], { stdio: ['ignore', 'pipe', 'inherit'] });
const boardAddress = await new Promise((resolve, reject) => {
  let line = '';
  board.stdout.on('data', (d) => {
    line += d;
    const found = line.match(/listening on (http:\/\/[0-9.]+:[0-9]+)/);
    if (found) resolve(found[1]);
  });
  board.once('exit', (code) => reject(new Error(`the board ended as it started (${code})`)));
});
// The site and the measuring page beside it, from one origin, so that they share one localStorage,
// with the board's doors on the same origin as a deployed page has them.
const server = await serve(path.dirname(site), 0, boardAddress);
// Every request with its cache mode, as the server sees it.
const requests = [];
server.on('request', (r) => requests.push({ path: new URL(r.url, 'http://x').pathname, cacheControl: r.headers['cache-control'] || '' }));
const origin = `http://127.0.0.1:${server.address().port}`;
const url = `${origin}/${path.basename(site)}/`;
const measureUrl = `${origin}/measure/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'snipnet-chromium-'));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', args: chromiumArgs(), userDataDir: profile, defaultViewport: PHONE });
let failed = null;
try {
  const page = await browser.newPage();
  watch(page, 'phone');
  await recordStartUp(page);
  const game = new Game(page);
  report.measured.pageStartToFirstGameFrameMs = Math.round(await openGame(page, url));
  const startUp = await page.evaluate(() => ({ first: window.snipnetTimings.firstFrame, ...window.snipnetStartUp }));
  report.measured.pageStartToFirstFrameMs = Math.round(startUp.first);
  const before = startUp.longTasks.filter((t) => t.start < startUp.first);
  report.measured.longTasksBeforeFirstFrameMs = before.map((t) => Math.round(t.ms));
  report.measured.longestTaskBeforeFirstFrameMs = Math.round(Math.max(0, ...before.map((t) => t.ms)));
  // The page says Loading… and nothing of Emscripten's own texts.
  assert.ok(startUp.notes.length > 0 && startUp.notes.every((n) => n === 'Loading…'), `loading notes: ${startUp.notes}`);

  // Accessible without giving up the gestures: the reader may zoom the page,
  // the canvas keeps its touches and has a name.
  const a11y = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { viewport: document.querySelector('meta[name=viewport]').content, label: canvas.getAttribute('aria-label'),
      touchAction: getComputedStyle(canvas).touchAction };
  });
  assert.doesNotMatch(a11y.viewport, /user-scalable|maximum-scale/);
  assert.ok(a11y.label && a11y.label.length > 10, 'the canvas has an accessible name');
  assert.equal(a11y.touchAction, 'none');

  await takeTheStore(game);  // the first tab of the origin: held here
  // The canvas fills the screen at the device's pixel ratio, in portrait.
  let s = await game.state();
  assert.deepEqual(s.screen, { w: PHONE.width * 2, h: PHONE.height * 2 });
  assert.equal(s.scene, 1);
  assert.equal(s.teach.active, true, 'a first visit starts with the tutorial');
  await game.frames(60);  // the game scene's first frame comes before its screens have faded in
  await game.screenshot('1-tutorial');
  report.audioBeforeAnyTouch = await audioStates(page);

  // The tutorial: press the start circle, swipe to the end circle, for each guided cut.
  for (let step = 0; step < 4 && s.teach.active; ++step) {
    const from = center(s.controls.teachStart), to = center(s.controls.teachEnd);
    await game.swipe(from, to, { steps: 12, framesApart: 2 });
    await game.frames(90);  // the cut, and the next guided cut shown
    s = await game.state();
  }
  assert.equal(s.teach.active, false, `the tutorial ends after its guided cuts (step ${s.teach.step})`);
  // Browsers start sound only after a gesture: the touches have started it (the browser resumes it in a while).
  await waitForAudio(page, 'running');
  const audio = await audioStates(page);
  assert.ok(audio.length > 0 && audio.every((state) => state === 'running'), `audio runs after the first touch: ${audio}`);
  assert.equal((await game.prefs()).Teach.value, 'false');

  // The first game after the tutorial ends on graduation: experience 8, then a touched node.
  for (let round = 0; round < 10 && ((await game.prefs()).Experience?.value ?? 0) < 8; ++round) {
    await cutSegments(game, 2);
    if (process.env.SNIPNET_TEST_VERBOSE) console.log('experience', (await game.prefs()).Experience, JSON.stringify((await game.state()).game));
  }
  s = await game.state();
  assert.ok((await game.prefs()).Experience.value >= 8, 'cuts reach graduation at experience 8');
  await game.screenshot('2-first-game');
  s = await touchNode(game, 'the menu after graduation', (t) => t.scene === 1 && t.controls.play.visible);
  await game.screenshot('3-menu');

  // A normal game: play, cut, then lose by touching a node.
  await game.tapControl('play');
  s = await game.until('a game', (t) => t.game.inGame && t.timeScale === 1 && t.controls.pauseBut.visible);
  report.measured.fpsAtGameStart = await framesPerSecond(game, 3);
  const cuts = await cutSegments(game, 3);
  assert.ok(cuts >= 3, `three cuts scored (${cuts})`);
  await game.screenshot('4-game');
  s = await touchNode(game, 'the lose screen', (t) => t.controls.youlose.visible);
  // The network's own flag is back up once a cut the loss swipe made on its way
  // is resolved; the stopped clock stays.
  assert.equal(s.timeScale, 0, 'a touched node stops the game');
  const score = s.game.count;  // the loss swipe may have cut on its way
  await game.screenshot('5-lost');
  const kept = await game.prefs();
  assert.equal(kept.MaxScore.value, score, 'the record is the lost game\'s score');

  // Watching it again by touch, on the real clock; Escape and the browser's Back leave.
  await watchByTouch(game, score);
  // Sharing where the browser has no Web Share: the link is copied, the score card downloads.
  const link = await shareWithoutWebShare(game, score);
  // The link plays the shared game in a browser that never saw it, then offers its start.
  await watchLink(browser, link, score, s.screen);

  // A reload finds everything kept: no tutorial, the same record, money and experience.
  report.measured.reloadToFirstGameFrameMs = Math.round(await openGame(page, url));
  await takeTheStore(game);  // the page before the reload has let it go, as it went
  const again = await game.prefs();
  // Start-up derives the average experience per game afresh; everything else is as it was left.
  const withoutDerived = (p) => Object.fromEntries(Object.entries(p).filter(([k]) => k !== 'MiddleScoreInGame'));
  assert.deepEqual(withoutDerived(again), withoutDerived(kept));
  s = await game.until('the menu', (t) => t.controls.play.visible);
  assert.equal(s.controls.teachStep1.visible, false, 'no tutorial on the second visit');

  // Back: the browser's Back pauses a game and stays on the page; Escape does too.
  await game.tapControl('play');
  s = await game.until('a game', (t) => t.game.inGame && t.timeScale === 1 && t.controls.pauseBut.visible);
  const here0 = page.url();
  await page.evaluate(() => history.back());
  // The page's own loop takes the browser's Back: its press, and its release a frame later.
  s = await game.waitFor('the pause screen', (t) => t.timeScale === 0 && t.controls.pause.visible);
  await game.pageFrames('the Back key let go', 2);
  assert.equal(page.url(), here0, 'Back keeps the page');
  await game.screenshot('6-paused-by-back');
  await game.tapControl('continie');
  s = await game.until('the game again', (t) => t.timeScale === 1 && !t.game.lockIsGame, 300);
  await game.escape();
  s = await game.until('the pause screen', (t) => t.timeScale === 0 && t.controls.pause.visible, 300);
  await game.screenshot('7-paused-by-escape');
  await game.tapControl('continie');
  s = await game.until('the game again', (t) => t.timeScale === 1 && !t.game.lockIsGame, 300);

  // A phone's lifecycle: hidden mid-game, the game pauses and its sound stops;
  // shown again, the sound comes back and the player resumes the game.
  await setHidden(page, true);
  s = await game.until('the pause screen of a hidden page', (t) => t.timeScale === 0 && t.controls.pause.visible, 300);
  await waitForAudio(page, 'suspended');
  assert.ok((await audioStates(page)).every((a) => a === 'suspended'), `sound stops while hidden: ${await audioStates(page)}`);
  await sleep(1500);  // real time: the page stays hidden a while, as a phone's does, by the wall clock
  await setHidden(page, false);
  await waitForAudio(page, 'running');
  await game.frames(30);  // the game hears that it is shown again
  s = await game.state();
  assert.equal(s.timeScale, 0, 'shown again, the game waits for the player');
  assert.equal(s.controls.pauseBut.visible, false, 'no pause button over the pause screen');
  assert.ok((await audioStates(page)).every((a) => a === 'running'), `sound again when shown: ${await audioStates(page)}`);
  await game.screenshot('7b-paused-by-hiding');
  await game.tapControl('continie');
  s = await game.until('the game again', (t) => t.timeScale === 1 && !t.game.lockIsGame, 300);

  // Turning the phone mid-game: landscape, then portrait again; the game's
  // screen keeps its portrait shape, every node and control stays on it.
  for (const shape of [{ width: 844, height: 390 }, { width: 390, height: 844 }]) {
    await page.setViewport({ ...PHONE, ...shape });
    await game.frames(18);  // each frame takes the canvas's size afresh
    s = await game.state();
    const tall = s.screen.h / s.screen.w;
    assert.ok(tall >= 4 / 3 - 0.01 && tall <= 20 / 9 + 0.01, `a portrait screen in ${shape.width}x${shape.height}: ${JSON.stringify(s.screen)}`);
    assert.deepEqual(nodesOffScreen(s), [], `no node off the screen after turning to ${shape.width}x${shape.height}`);
    assert.deepEqual(controlsOffScreen(s), [], `every control on the screen after turning to ${shape.width}x${shape.height}`);
    assert.equal(s.controls.pauseBut.visible, true);
    await game.screenshot(`7c-turned-${shape.width}x${shape.height}`);
  }
  // The game goes on on the new shape: a cut scores.
  assert.ok(await cutSegments(game, 1) >= 1, 'a cut scores after turning');

  // The music slider by touch, from its knob where it is drawn at 0.
  await game.command('key back down');
  await game.command('key back up');
  await game.until('the pause screen', (t) => t.controls.pause.visible, 300);
  await game.settled();  // the pause screen slides in
  await game.tapControl('exit');
  s = await game.until('the menu', (t) => t.controls.play.visible);
  await game.settled();  // the network is rebuilt and the menu slides in
  await game.tapControl('settings');
  s = await game.until('the settings', (t) => t.controls.sliderMusic.visible && t.controls.sliderMusicHandle.x > 0, 300);
  s = await game.settled();  // the settings slide in
  const knob = center(s.controls.sliderMusicHandle);
  const volume = (await game.prefs()).Music?.value ?? 0;
  await game.swipe({ x: knob.x - s.controls.sliderMusicHandle.w * 0.3, y: knob.y }, { x: knob.x + s.controls.sliderMusic.w * 0.5, y: knob.y }, { steps: 8 });
  await game.frames(12);  // the release
  const dragged = (await game.prefs()).Music.value;
  assert.ok(dragged > volume + 0.3, `the knob follows the finger: music volume ${volume} -> ${dragged}`);
  await game.screenshot('7d-music-slider');
  await game.tapControl('back2');
  await game.until('the menu', (t) => t.controls.play.visible, 300);

  // The scores board: switched on by touch, a game lost and placed, as the board itself says.
  await playForTheBoard(game, origin);

  // Frames per second on the measuring page (the same page with a way to grow
  // the network): at the start of a game and at 1,000 segments.
  if (fs.existsSync(path.join(path.dirname(site), 'measure', 'index.html'))) {
    const tab = await browser.newPage();
    const m = new Game(tab);
    await openGame(tab, measureUrl);
    await takeTheStore(m);  // the phone's tab, hidden behind it, lets go
    await m.until('the menu', (t) => t.controls.play.visible);
    await m.tapControl('play');
    await m.until('a game', (t) => t.game.inGame && t.timeScale === 1 && t.controls.pauseBut.visible);
    report.measured.measurePageFpsAtGameStart = await framesPerSecond(m, 3);
    const segments = await tab.evaluate(() => window.snipnetMeasure.grow(1000));
    assert.equal(segments, 1000);
    await m.pageFrames('the page\'s own loop past its first frames at 1,000 segments', 30);
    report.measured.fpsAt1000Segments = await framesPerSecond(m, 3);
    // The game's own work of a frame (update and the draw calls issued), apart
    // from the software GPU's rasterising in its own process: a command draws
    // the last frame it steps, so each of the ten is a command of its own.
    report.measured.wasmFrameMsAt1000Segments = await tab.evaluate(() => {
      const t = performance.now();
      for (let i = 0; i < 10; ++i) window.snipnet.command('frames 1');
      return Math.round((performance.now() - t) * 10) / 100;
    });
    await m.screenshot('measure-1000-segments');
    await tab.close();
  }

  // Every screen at the shapes of phones, a tablet, a landscape phone and a
  // desktop window: a portrait screen between bars, every control on it.
  const shapes = [
    { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    { width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
  ];
  for (const shape of shapes) {
    const tab = await browser.newPage();
    watch(tab, `${shape.width}x${shape.height}`);
    await tab.setViewport(shape);
    const g = new Game(tab);
    await openGame(tab, url);
    await takeTheStore(g);
    const name = `shape-${shape.width}x${shape.height}`;
    const check = async (screen) => {
      const t = await g.settled();
      assert.deepEqual(controlsOffScreen(t), [], `${name} ${screen}: every control on the screen`);
      // Phone guidelines ask for 44 CSS px. A landscape phone shows the game
      // at 3:4 in its short height, where the settings' rows are closer than
      // that; its figures are reported.
      const sizes = touchSizes(t, 1 / shape.deviceScaleFactor);
      const smallest = Math.min(...Object.values(sizes));
      report.measured.smallestTouchCssPx = { ...report.measured.smallestTouchCssPx, [`${name}-${screen}`]: smallest };
      if (shape.width < shape.height || !shape.isMobile)
        assert.deepEqual(Object.entries(sizes).filter(([, v]) => v < 44), [], `${name} ${screen}: touch areas of 44 CSS px`);
      await g.screenshot(`${name}-${screen}`);
      return t;
    };
    await g.until('the menu', (x) => x.controls.play.visible);
    await g.frames(30);  // past the splash's hand-over
    let t = await g.state();
    const bars = await tab.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, page: getComputedStyle(document.body).backgroundColor,
        themeColor: document.querySelector('meta[name="theme-color"]').content };
    });
    const tall = bars.height / bars.width;
    assert.ok(tall >= 4 / 3 - 0.01 && tall <= 20 / 9 + 0.01, `${name}: a portrait screen ${JSON.stringify(bars)}`);
    const bg = t.colors.background.slice(0, 3).map((c) => Math.round(c * 255));
    assert.equal(bars.page, `rgb(${bg[0]}, ${bg[1]}, ${bg[2]})`, `${name}: the page takes the theme's background`);
    assert.equal(bars.themeColor, '#' + bg.map((c) => c.toString(16).padStart(2, '0')).join(''));
    await check('menu');
    await g.tapControl('market');
    await check('market');
    await g.tapControl('back1');
    await g.until('the menu', (x) => x.controls.play.visible, 300);
    await g.settled();  // the menu slides in before its buttons take a tap
    await g.tapControl('settings');
    await check('settings');
    await g.tapControl('back2');
    await g.until('the menu', (x) => x.controls.play.visible, 300);
    await g.settled();
    await g.tapControl('play');
    await g.until('a game', (x) => x.game.inGame && x.timeScale === 1 && x.controls.pauseBut.visible);
    t = await check('game');
    assert.deepEqual(nodesOffScreen(t), [], `${name}: every node on the screen`);
    await g.tapControl('pauseBut');
    await check('pause');
    await tab.close();
  }

  // Back on the menu leaves for the page before; with none (an installed
  // app, a tab opened on the game) the page stays and plays on.
  {
    const tab = await browser.newPage();
    watch(tab, 'back on the menu');
    const g = new Game(tab);
    const previous = 'data:text/html,<title>the page before</title>';
    await tab.goto(previous);
    await openGame(tab, url);
    await takeTheStore(g);
    await g.until('the menu', (x) => x.controls.play.visible);
    await g.frames(36);  // the back key re-arms half a second after the menu comes
    await tab.evaluate(() => history.back());
    await tab.waitForFunction((u) => location.href !== u, { timeout: PATIENCE_MS }, url);
    assert.equal(tab.url(), previous, 'Back on the menu goes to the page before');
    await tab.close();

    const alone = await browser.newPage();
    watch(alone, 'back with no page before');
    const a = new Game(alone);
    await alone.evaluate((u) => location.replace(u), url);
    await alone.waitForFunction(() => window.snipnetTimings && window.snipnetTimings.firstGameFrame, { timeout: PATIENCE_MS });
    await takeTheStore(a);
    await a.until('the menu', (x) => x.controls.play.visible);
    await a.frames(36);  // the back key re-arms half a second after the menu comes
    // Back takes the page's guard entry; the page, staying, puts it back once its loop has taken the key.
    await alone.evaluate(() => new Promise((resolve) => {
      window.addEventListener('popstate', () => resolve(), { once: true });
      history.back();
    }));
    await alone.waitForFunction(() => history.state && history.state.snipnet, { timeout: PATIENCE_MS });
    assert.equal(alone.url(), url, 'with no page before, Back on the menu stays');
    const t = await a.pageFrames('the game playing on after Back', 1);
    assert.ok(t.controls.play.visible, 'and the game plays on');
    const note = await alone.$eval('#note', (n) => (n.hidden ? '' : n.textContent));
    assert.equal(note, '', 'no closed page');
    await a.screenshot('back-on-the-menu-stays');
    await a.tapControl('play');
    await a.until('a game after Back on the menu', (x) => x.game.inGame && x.timeScale === 1);
    await alone.close();
  }

  // Offline: the service worker has the build; with no server at all it still plays.
  await page.bringToFront();
  await takeTheStore(game);  // back from the tabs that played since, read afresh
  const beforeOffline = await game.prefs();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null || navigator.serviceWorker.ready, { timeout: PATIENCE_MS });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await checkInstallable(game);
  // The worker fetched each file it keeps past the HTTP cache.
  for (const f of ['', ...cachedFiles(site)]) {
    const at = `/${path.basename(site)}/${f}`;
    assert.ok(requests.some((r) => r.path === at && /no-cache/.test(r.cacheControl)), `${at} fetched past the HTTP cache`);
  }
  await new Promise((r) => { server.close(r); server.closeAllConnections(); });
  await page.close();
  // A second visit, in a new tab, with no server and the network off.
  const offline = await browser.newPage();
  watch(offline, 'offline');
  await offline.setOfflineMode(true);
  const visit = new Game(offline);
  report.measured.offlineToFirstGameFrameMs = Math.round(await openGame(offline, url));
  await takeTheStore(visit);
  s = await visit.until('the menu offline', (t) => t.controls.play.visible);
  assert.deepEqual(await visit.prefs(), beforeOffline, 'offline, the same preferences');
  await visit.screenshot('8-offline');
  await offline.close();
} catch (e) {
  failed = e;
}

// A full localStorage: the game runs without saving and says so, never fails.
if (!failed) {
  try {
    const server2 = await serve(site);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(PHONE);
    watch(page, 'full storage');
    const warnings = [];
    page.on('console', (m) => { if (m.type() === 'warn' || m.type() === 'warning') warnings.push(m.text()); });
    await page.evaluateOnNewDocument(() => {
      if (sessionStorage.getItem('filled')) return;
      sessionStorage.setItem('filled', '1');
      const block = 'x'.repeat(1 << 16);
      try { for (let i = 0; ; ++i) localStorage.setItem('filler.' + i, block); } catch (e) {}
      try { for (let i = 0; ; ++i) localStorage.setItem('f.' + i, 'x'.repeat(64)); } catch (e) {}
      try { for (let i = 0; ; ++i) localStorage.setItem('g' + i, ''); } catch (e) {}
    });
    const game = new Game(page);
    await openGame(page, `http://127.0.0.1:${server2.address().port}/`);
    await game.frames(90);  // past the fade into the game scene
    const s = await game.state();
    assert.equal(s.scene, 1);
    assert.ok(warnings.some((w) => /nothing will be saved this session/.test(w)), `the page says nothing is saved: ${warnings}`);
    const toast = await page.$eval('#toast', (t) => (t.hidden ? '' : t.textContent));
    assert.match(toast, /nothing will be saved/);
    await game.screenshot('9-full-storage');
    await context.close();
    server2.close();
  } catch (e) {
    failed = e;
  }
}

// The game open in two windows of one browser, which share its store: one
// at a time keeps it. Window A buys a theme; B, opened beside it, says the game
// is open elsewhere, takes the store by Play here (A, shown, lets go at its next
// frame) and plays on from A's money and theme, then counts a game. A takes it
// back while B's window is minimised (a hidden page gets no frames: it lets go
// at once) and reads B's game, then counts one more; A closed, B takes the
// store with what A saved. Before, each tab wrote its own copy over the
// other's: the theme came free, or a game vanished.
if (!failed) {
  try {
    const server4 = await serve(site);
    const at = `http://127.0.0.1:${server4.address().port}/`;
    const context = await browser.createBrowserContext();
    const price = JSON.parse(fs.readFileSync(path.join(here, '../../content/themes.json'), 'utf8')).themes[1].price;
    const money = price + 3;
    const open = async (name, page) => {
      await page.setViewport(PHONE);
      watch(page, name);
      const g = new Game(page);
      await openGame(page, at);
      await storeAnswered(g);
      return g;
    };
    const stored = async (game) => JSON.parse(await game.page.evaluate(() => localStorage.getItem('snipnet.prefs')));
    const playHere = async (asking, what) => {
      await asking.tapControl('playHere');
      await asking.waitFor(`the store in ${what}`, (t) => !covered(t));
      await asking.until('the menu', (t) => t.controls.play.visible);  // the game starts again from the store
      return asking.settled();
    };

    const aPage = await context.newPage();
    await aPage.evaluateOnNewDocument((item) => {
      if (!localStorage.getItem('snipnet.prefs')) localStorage.setItem('snipnet.prefs', item);
    }, JSON.stringify({ version: { type: 'int', value: 2 }, Teach: { type: 'string', value: 'false' },
      Money: { type: 'int', value: money } }));
    const a = await open('window A', aPage);
    let s = await a.until('the menu', (t) => t.controls.play.visible);
    assert.equal(covered(s), false, 'the first window keeps the store');
    await a.settled();
    await a.tapControl('market');
    await a.settled();
    await a.tapControl('lock0');
    await a.tapControl('buyConfirm');
    await a.until('the theme bought', (t) => t.game.countMoney === money - price, 300);
    assert.equal((await a.prefs()).Lock0.value, 'opened');
    assert.equal((await stored(a)).Lock0.value, 'opened', 'the window that keeps the store writes it');

    const b = await open('window B', await context.newPage({ type: 'window' }));
    s = await b.state();
    assert.ok(covered(s), 'the second window says the game is open elsewhere');
    assert.equal(s.timeScale, 0, 'nothing plays on under the notice');
    await b.screenshot('twin-open-elsewhere');
    s = await playHere(b, 'window B');
    await a.waitFor('window A covered', covered);
    assert.equal(s.game.countMoney, money - price, 'B plays with the money A left');
    assert.equal((await b.prefs()).Lock0.value, 'opened', 'and the theme A bought');
    await countAGame(b);
    assert.equal((await b.prefs()).AllGames.value, 1);

    const cdp = await b.cdp();
    const { windowId } = await cdp.send('Browser.getWindowForTarget');
    const windowState = (state) => cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState: state } });
    await windowState('minimized');
    await b.page.waitForFunction(() => document.hidden, { timeout: PATIENCE_MS, polling: 50 });
    const hiddenFrame = (await b.state()).frame;
    s = await playHere(a, 'window A again');
    assert.equal((await b.state()).frame, hiddenFrame, 'the hidden window let go without a frame');
    assert.equal((await a.prefs()).AllGames.value, 1, 'A reads the game B counted');
    assert.equal(s.game.countMoney, money - price);
    await windowState('normal');
    await b.waitFor('window B covered once shown', covered);
    await countAGame(a);
    assert.equal((await a.prefs()).AllGames.value, 2);

    await aPage.close();
    await playHere(b, 'window B after A closed');
    assert.equal((await b.prefs()).AllGames.value, 2, 'B reads what the closed window saved');
    const kept = await stored(b);
    for (const [key, value] of [['AllGames', 2], ['Money', money - price], ['RemoveMoney', price], ['Lock0', 'opened']])
      assert.equal(kept[key]?.value, value, `localStorage keeps ${key}`);
    await context.close();
    server4.close();
  } catch (e) {
    failed = e;
  }
}

// A browser without Web Locks: the page keeps the store alone, says so in the
// console, and plays and saves as before.
if (!failed) {
  try {
    const server5 = await serve(site);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(PHONE);
    watch(page, 'no Web Locks');
    const warnings = [];
    page.on('console', (m) => { if (m.type() === 'warn' || m.type() === 'warning') warnings.push(m.text()); });
    await page.evaluateOnNewDocument(() => { delete Navigator.prototype.locks; });
    const game = new Game(page);
    await openGame(page, `http://127.0.0.1:${server5.address().port}/`);
    const s = await game.frames(2).then(() => game.state());
    assert.equal(covered(s), false, 'no notice');
    assert.ok(warnings.some((w) => /cannot lock the preference store/.test(w)), `the page says it keeps the store alone: ${warnings}`);
    const item = JSON.parse(await page.evaluate(() => localStorage.getItem('snipnet.prefs')));
    assert.equal(item?.version?.value, 2, 'the first visit\'s keys are written');
    await context.close();
    server5.close();
  } catch (e) {
    failed = e;
  }
}

// Without WebGL 2 or without JavaScript the page says what is missing.
if (!failed) {
  try {
    const server3 = await serve(site);
    const at = `http://127.0.0.1:${server3.address().port}/`;
    const context = await browser.createBrowserContext();
    const noGl = await context.newPage();
    watch(noGl, 'no WebGL 2');
    await noGl.evaluateOnNewDocument(() => { delete window.WebGL2RenderingContext; });
    await noGl.goto(at);
    assert.match(await noGl.$eval('#note', (n) => (n.hidden ? '' : n.textContent)), /needs WebGL 2/);
    const noJs = await context.newPage();
    await noJs.setJavaScriptEnabled(false);
    await noJs.goto(at);
    assert.match(await noJs.$eval('noscript', (n) => n.textContent), /needs JavaScript/);
    assert.equal(await noJs.$eval('body', (b) => b.innerText.trim()), 'Snipnet needs JavaScript. Turn it on for this page and reload it to play.');
    await context.close();
    server3.close();
  } catch (e) {
    failed = e;
  }
}

await browser.close();
fs.rmSync(profile, { recursive: true, force: true });
board.kill();
fs.rmSync(boardFolder, { recursive: true, force: true });
if (server.listening) server.close();
report.measured.bundle = bundleSizes(site);
if (!failed && report.measured.bundle.total.gzip > DOWNLOAD_BUDGET)
  failed = new Error(`the download is ${report.measured.bundle.total.gzip} B gzipped, over ${DOWNLOAD_BUDGET}`);
fs.writeFileSync(path.join(out, 'report.json'), JSON.stringify(report, null, 2) + '\n');
console.log(JSON.stringify(report.measured, null, 2));
console.log(`audio before any touch: ${report.audioBeforeAnyTouch}`);
console.log(`screenshots: ${report.screenshots.join(' ')}`);
if (errors.length) console.error(errors.join('\n'));
if (failed) console.error(failed.stack || failed);
process.exit(failed || errors.length ? 1 : 0);

// The settings' board switch by touch, then a game lost: the lose screen shows
// the place the board gave it, and the board holds the run with the page's score.
async function playForTheBoard(game, origin) {
  await game.settled();  // the menu slides in before its buttons take a tap
  await game.tapControl('settings');
  await game.until('the settings', (t) => t.controls.boardSwitch && t.controls.boardSwitch.visible, 300);
  await game.settled();
  await game.tapControl('boardSwitch');
  let s = await game.until('the board switched on', (t) => t.board.on && t.board.name.length >= 3, 300);
  await game.settled();
  await game.screenshot('7e-board-switch');
  await game.tapControl('back2');
  await game.until('the menu', (t) => t.controls.play.visible, 300);
  await game.settled();
  await game.tapControl('play');
  await game.until('a game', (t) => t.game.inGame && t.timeScale === 1 && t.controls.pauseBut.visible);
  await cutSegments(game, 2);
  s = await touchNode(game, 'the lose screen', (t) => t.controls.youlose.visible);
  // The board plays the game again before it answers, over the page's fetch.
  await game.waitFor('the place on the board', (t) => t.board.run.state === 'placed');
  await game.frames(2);  // the lose screen shows the answer in a frame after it came
  s = await game.state();
  assert.match(s.labels.runRank, /^#\d+ all time$/, `the lose screen's line: ${s.labels.runRank}`);
  await game.screenshot('7f-board-place');
  const answer = await (await fetch(`${origin}/v1/boards/all?top=10&around=${s.board.player}`)).json();
  const line = answer.entries.find((e) => e.player === s.board.player);
  assert.ok(line, `the run is on the board: ${JSON.stringify(answer)}`);
  assert.equal(line.rank, s.board.run.rank);
  assert.equal(line.score, s.game.count, "the board's referee gives the score the page's game gave");
  assert.equal(line.name, s.board.name);
  await game.tapControl('exit2');
  await game.until('the menu', (t) => t.controls.play.visible);
}

// The lose screen's Watch again by touch: the viewer's controls answer touches
// (2x, on the real clock; Rewind keeps it), the watched game is the lost one, Escape leaves,
// and so does the browser's Back, which keeps the page. The page's own loop
// plays the watching and takes its taps: it is waited for, never stepped.
async function watchByTouch(game, score) {
  const page = game.page;
  for (const leave of ['Escape', 'Back']) {
    await game.tapControl('watch');
    let s = await game.waitFor('the viewer', (t) => t.controls.viewer.visible);
    assert.equal(s.controls.youlose.visible, false, 'the watched game from its start');
    if (leave === 'Escape') {
      await game.tapControl('viewerSpeed', { byPage: true });
      s = await game.waitFor('2x', (t) => t.labels.viewerSpeedText === '2x');
      // Far enough in that the rewound game is seen before it gets there again.
      s = await game.waitFor('the watched game playing on', (t) => t.frame > s.frame + 300);
      await game.tapControl('viewerRestart', { byPage: true });
      await game.waitFor('the watched game from its start again, still at 2x',
        (t) => t.frame < s.frame && t.labels.viewerSpeedText === '2x' && t.controls.viewer.visible);
      await page.keyboard.down('Escape');
      await page.keyboard.up('Escape');
    } else {
      await page.evaluate(() => history.back());
    }
    s = await game.waitFor(`${leave} to leave the watching`, (t) => !t.controls.viewer.visible && t.controls.youlose.visible);
    assert.equal(s.game.count, score, 'back on the lose screen of the game');
    assert.equal(page.url(), url, `${leave} keeps the page`);
  }
}

// Presses the lose screen's Share with Web Share gone and the clipboard and
// the card's download caught; answers the copied link.
async function shareWithoutWebShare(game, score) {
  const page = game.page;
  await page.evaluate(() => {
    window.shared = { copied: [], downloads: [] };
    for (const name of ['share', 'canShare']) Object.defineProperty(navigator, name, { configurable: true, value: undefined });
    Object.defineProperty(navigator, 'clipboard', { configurable: true,
      value: { writeText: (text) => { window.shared.copied.push(text); return Promise.resolve(); } } });
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      if (!this.download) return click.call(this);
      window.shared.downloads.push({ name: this.download, href: this.href });
    };
  });
  await game.tapControl('share');
  await page.waitForFunction(() => window.shared.copied.length > 0 && window.shared.downloads.length > 0, { timeout: PATIENCE_MS });
  const shared = await page.evaluate(async () => {
    const card = window.shared.downloads[0];
    const bytes = new Uint8Array(await (await fetch(card.href)).arrayBuffer());
    return { copied: window.shared.copied, downloads: window.shared.downloads.length, name: card.name,
      head: [...bytes.subarray(0, 8)], width: new DataView(bytes.buffer).getUint32(16) };
  });
  assert.equal(shared.copied.length, 1, 'the link is copied once');
  assert.equal(shared.downloads, 1, 'one download is offered');
  const link = shared.copied[0];
  assert.ok(link.startsWith(url + '#r=') && link.length > url.length + 20, `the link is the page's with the replay: ${link}`);
  assert.match(shared.name, new RegExp(`^snipnet-\\d{4}-\\d\\d-\\d\\d-${score}\\.png$`));
  assert.deepEqual(shared.head, [137, 80, 78, 71, 13, 10, 26, 10], 'the card is a PNG');
  assert.equal(shared.width, (await game.state()).screen.w, 'at the game\'s screen');
  await game.until('the notice', (t) => t.labels.saveNotice === 'Link copied; the score card is downloading', 300);
  return link;
}

// Opens `link` in a fresh browser context on a tablet: the shared game plays
// in the viewer at the sharer's screen, letterboxed, to the sharer's score,
// then a touch on "Play this start" starts a game of the friend's own. A
// damaged link says so once and the page plays.
async function watchLink(browser, link, score, screen) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(TABLET);
  watch(page, 'link');
  const friend = new Game(page);
  await openGame(page, link);
  let s = await friend.until('the shared game', (t) => t.controls.viewer.visible, 1200);
  assert.ok(!page.url().includes('#r='), 'the address keeps no link, so a reload plays the game');
  assert.deepEqual(s.screen, screen, 'the watched game keeps the sharer\'s screen');
  for (let i = 0; i < 200 && !s.controls.youlose.visible; ++i) {
    await friend.command('frames 120');
    s = await friend.state();
  }
  assert.ok(s.controls.youlose.visible, 'the shared game plays to its loss');
  assert.equal(s.game.count, score, 'with the sharer\'s score');
  await friend.screenshot('5-shared-game');
  // The canvas is the tablet's; the watched screen is drawn in its middle at its own shape.
  const at = await page.evaluate((w, h, p) => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    const scale = Math.min(canvas.width / w, canvas.height / h), css = r.width / canvas.width;
    return { x: r.left + ((canvas.width - w * scale) / 2 + p.x * scale) * css,
      y: r.top + ((canvas.height - h * scale) / 2 + p.y * scale) * css };
  }, s.screen.w, s.screen.h, center(s.controls.viewerChallenge));
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  // The page's own loop hands the viewer the touch.
  s = await friend.waitFor('a game from the shared start', (t) => !t.controls.viewer.visible && t.game.inGame);

  const damaged = await context.newPage();
  await damaged.setViewport(TABLET);
  watch(damaged, 'damaged link');
  const other = new Game(damaged);
  await openGame(damaged, url + '#r=' + link.slice(link.indexOf('#r=') + 3, -4));
  s = await other.until('the notice', (t) => t.labels.saveNotice === 'This link\'s game cannot be played');
  assert.equal(s.controls.viewer.visible, false, 'and no watching');
  await context.close();
}

// Installs as an app: Chromium finds nothing missing, and the manifest names
// an id and PNG icons of the sizes installs ask for, maskable among them.
async function checkInstallable(game) {
  const cdp = await game.cdp();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const { url: manifestUrl, errors, data } = await cdp.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.ok(manifest.id, 'the manifest has an id');
  const pngs = manifest.icons.filter((i) => i.type === 'image/png');
  for (const [size, purpose] of [['192x192', 'any'], ['512x512', 'any'], ['192x192', 'maskable'], ['512x512', 'maskable']])
    assert.ok(pngs.some((i) => i.sizes === size && i.purpose === purpose), `a ${purpose} ${size} PNG icon`);
  const touchIcon = await game.page.$eval('link[rel=apple-touch-icon]', (l) => l.href);
  for (const [href, size] of [...pngs.map((i) => [new URL(i.src, manifestUrl).href, i.sizes]), [touchIcon, '180x180']]) {
    const bytes = Buffer.from(await game.page.evaluate(async (u) => [...new Uint8Array(await (await fetch(u)).arrayBuffer())], href));
    assert.equal(bytes.subarray(1, 4).toString(), 'PNG', `${href} is a PNG`);
    assert.equal(`${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`, size, `${href} is ${size}`);
  }
}

// The files the service worker keeps, but for the folder itself.
function cachedFiles(folder) {
  const worker = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
  return [...worker.match(/const FILES = \[([^\]]*)\]/)[1].matchAll(/'\.\/([^']+)'/g)].map((m) => m[1]);
}

// Every file the service worker keeps (what a first visit downloads), and the worker itself.
function bundleSizes(folder) {
  const listed = cachedFiles(folder);
  const sizes = {};
  let raw = 0, gz = 0;
  for (const f of [...listed, 'sw.js']) {
    const bytes = fs.readFileSync(path.join(folder, f));
    const g = zlibModule.gzipSync(bytes, { level: 9 }).length;
    sizes[f] = { raw: bytes.length, gzip: g };
    raw += bytes.length;
    gz += g;
  }
  sizes.total = { raw, gzip: gz };
  return sizes;
}
