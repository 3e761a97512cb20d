// The page in a second engine: Debian's Firefox ESR through WebDriver BiDi,
// under a display (Firefox gives WebGL 2 only with one). It opens the page as
// a phone and as a landscape phone, finds a portrait game screen with every
// control on it, and plays the tutorial's first guided cut by touch.
// Fails on any page error. Screenshots go to OUT.
//   node firefox_test.mjs [SITE_FOLDER] [OUT_FOLDER]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from './static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build/web/site'));
const out = path.resolve(process.argv[3] || path.join(here, '../../build/web/firefox-test'));
fs.mkdirSync(out, { recursive: true });
// The game is stepped on the page's own clock (frames of 1/60 s of its time),
// never waited for by the wall clock; the page's start-up is, for at most this long.
const PATIENCE_MS = 180000;
const command = async (page, line) => {
  const answer = JSON.parse(await page.evaluate((l) => window.snipnet.command(l), line));
  assert.equal(answer.ok, true, `${line}: ${JSON.stringify(answer)}`);
  return answer;
};
const frames = (page, n) => command(page, `frames ${n}`);
const center = (c) => ({ x: c.x + c.w / 2, y: c.y + c.h / 2 });

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: false, protocol: 'webDriverBiDi',
  defaultViewport: { width: 390, height: 844 },
});
const errors = [];
let failed = null;
try {
  const page = await browser.newPage();
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console error: ${m.text()}`); });
  await page.goto(url);
  await page.waitForFunction(() => window.snipnetTimings && window.snipnetTimings.firstGameFrame, { timeout: PATIENCE_MS });
  console.log(`${await browser.version()}: first game frame at ${Math.round(await page.evaluate(() => window.snipnetTimings.firstGameFrame))} ms`);
  await frames(page, 90);  // past the fade into the game scene
  for (const shape of [{ width: 844, height: 390 }, { width: 390, height: 844 }]) {
    await page.setViewport(shape);
    await frames(page, 30);  // each frame takes the canvas's size afresh
    const s = await command(page, 'state');
    const tall = s.screen.h / s.screen.w;
    assert.ok(tall >= 4 / 3 - 0.01 && tall <= 20 / 9 + 0.01, `${shape.width}x${shape.height}: a portrait screen ${JSON.stringify(s.screen)}`);
    const off = Object.entries(s.controls).filter(([, c]) => c.visible && c.w > 0 && c.w < s.screen.w - 1 && c.h < s.screen.h - 1)
      .filter(([, c]) => c.x < -1 || c.y < -1 || c.x + c.w > s.screen.w + 1 || c.y + c.h > s.screen.h + 1).map(([n]) => n);
    assert.deepEqual(off, [], `${shape.width}x${shape.height}: every control on the screen`);
    await page.screenshot({ path: path.join(out, `firefox-${shape.width}x${shape.height}.png`) });
  }
  // The tutorial's first guided cut by touch, in CSS pixels of the page.
  let s = await command(page, 'state');
  assert.equal(s.teach.active, true);
  const step = s.teach.step;
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, sx: r.width / c.width, sy: r.height / c.height };
  });
  const css = (p) => ({ x: box.left + p.x * box.sx, y: box.top + p.y * box.sy });
  const from = css(center(s.controls.teachStart)), to = css(center(s.controls.teachEnd));
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 12; ++i) {
    await frames(page, 2);
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / 12, from.y + ((to.y - from.y) * i) / 12);
  }
  await frames(page, 2);
  await page.touchscreen.touchEnd();
  await frames(page, 90);  // the cut, and the tutorial's next step
  s = await command(page, 'state');
  assert.ok(s.teach.step > step || !s.teach.active, `a touch swipe plays the tutorial's cut (step ${step} -> ${s.teach.step})`);
  await page.screenshot({ path: path.join(out, 'firefox-after-cut.png') });
} catch (e) {
  failed = e;
}
await browser.close();
server.close();
if (errors.length) console.error(errors.join('\n'));
if (failed) console.error(failed.stack || failed);
process.exit(failed || errors.length ? 1 : 0);
