// Frames per second of measuring pages (bench/web/measure_main.cpp, built by
// the web preset into build/web/measure/) in headless Chromium on SwiftShader,
// as a phone shows them (390 x 844 CSS pixels at device pixel ratio 2): at the
// start of a game and with the network grown to each segment count, beside
// the page probe drawing the same counts the lean way. Each stage opens every
// page in turn, so that the figures of a stage share the machine's load.
//   node measure_fps.mjs [--seconds S] [--probe PROBE_FOLDER] NAME=MEASURE_FOLDER... -- STAGE...
// STAGE: start, or a segment count. Prints one line per stage.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const tests = path.join(here, '../../tests/web');
const puppeteer = (await import(createRequire(path.join(tests, 'package.json')).resolve('puppeteer-core'))).default;
const { serve } = await import(path.join(tests, 'static_server.mjs'));

const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let seconds = 5, probe = null;
const builds = [], stages = [];
const args = process.argv.slice(2);
for (let i = 0, rest = false; i < args.length; ++i) {
  if (rest) stages.push(args[i]);
  else if (args[i] === '--') rest = true;
  else if (args[i] === '--seconds') seconds = Number(args[++i]);
  else if (args[i] === '--probe') probe = path.resolve(args[++i]);
  else {
    const [name, folder] = args[i].split('=');
    builds.push({ name, folder: path.resolve(folder) });
  }
}
if (!builds.length || !stages.length) {
  console.error('usage: node measure_fps.mjs [--seconds S] [--probe FOLDER] NAME=MEASURE_FOLDER... -- STAGE...');
  process.exit(2);
}

// One origin serves every page, each from a folder of its own.
const root = fs.mkdtempSync(path.join(os.tmpdir(), 'snipnet-measure-'));
builds.forEach((b, i) => fs.symlinkSync(b.folder, path.join(root, `build${i}`)));
if (probe) fs.symlinkSync(probe, path.join(root, 'probe'));
const server = await serve(root);
const origin = `http://127.0.0.1:${server.address().port}`;
const args_ = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) args_.push('--no-sandbox');  // Chromium's sandbox refuses to run as root
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'snipnet-chromium-'));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', args: args_, userDataDir: profile, defaultViewport: PHONE });

const command = (page, line) => page.evaluate((l) => JSON.parse(window.snipnet.command(l)), line);
async function until(page, what, test, limit = 30) {
  const end = Date.now() + limit * 1000;
  while (Date.now() < end) {
    const s = await command(page, 'state');
    if (test(s)) return s;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}`);
}
// Frames drawn per second of real time, counted by `frames` on the page.
async function rate(page, frames) {
  const a = await frames(), t0 = await page.evaluate(() => performance.now());
  await sleep(seconds * 1000);
  const b = await frames(), t1 = await page.evaluate(() => performance.now());
  return ((b - a) / ((t1 - t0) / 1000)).toFixed(1);
}

// A player who has been through the tutorial and a first game, as the page keeps it.
const PLAYED = JSON.stringify({
  version: { type: 'int', value: 2 },
  Teach: { type: 'string', value: 'false' },
  FirstGame: { type: 'string', value: 'false' },
});

async function measureGame(index, stage) {
  const page = await browser.newPage();
  try {
    await page.evaluateOnNewDocument((prefs) => localStorage.setItem('snipnet.prefs', prefs), PLAYED);
    await page.goto(`${origin}/build${index}/`);
    await page.waitForFunction(() => window.snipnetTimings && window.snipnetTimings.firstGameFrame, { timeout: 60000 });
    await until(page, 'the menu', (s) => s.controls.play && s.controls.play.visible);
    await command(page, 'press play');
    await until(page, 'a game', (s) => s.game.inGame && s.timeScale === 1);
    if (stage !== 'start') {
      await page.evaluate((n) => window.snipnetMeasure.grow(n), Number(stage));
      await sleep(1000);
    }
    return await rate(page, async () => (await command(page, 'state')).frame);
  } finally {
    await page.close();
  }
}

async function measureProbe(stage) {
  const page = await browser.newPage();
  try {
    await page.goto(`${origin}/probe/draw_probe.html?n=${stage}&mode=impostor`);
    await page.waitForFunction(() => window.probe && window.probe.frames > 5, { timeout: 60000 });
    return await rate(page, () => page.evaluate(() => window.probe.frames));
  } finally {
    await page.close();
  }
}

try {
  console.log(['stage', ...builds.map((b) => `${b.name} fps`), ...(probe ? ['probe fps'] : [])].join('\t'));
  for (const stage of stages) {
    const row = [stage];
    for (let i = 0; i < builds.length; ++i) row.push(await measureGame(i, stage));
    if (probe) row.push(stage === 'start' ? '-' : await measureProbe(stage));
    console.log(row.join('\t'));
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(root, { recursive: true, force: true });
  fs.rmSync(profile, { recursive: true, force: true });
}
