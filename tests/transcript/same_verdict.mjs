// A replay gets the same verify line, byte for byte, from the wasm build under
// Node as from the native program: the replays of REPLAY_FOLDER, a game
// recorded here by the native program with a returning player's store, and
// that game cut short.
//   node same_verdict.mjs NATIVE_PROGRAM WASM_VERIFY_JS CONTENT REPLAY_FOLDER OUT_FOLDER
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';

const [native, wasm, content, replays, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: same_verdict.mjs NATIVE WASM_VERIFY CONTENT REPLAY_FOLDER OUT');
  process.exit(2);
}
if (!fs.existsSync(native)) {
  console.error(`no native program at ${native}: build the release preset first`);
  process.exit(1);
}
const fail = (message) => {
  console.error(message);
  process.exit(1);
};
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });

// A returning player: past the tutorial, so that the game plays from the first swipe.
const store = path.join(out, 'returning.sqlite3');
const sql = "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value);" +
  "INSERT INTO prefs VALUES('version','int',2),('Teach','string','false');";
const made = spawnSync('sqlite3', [store, sql], { encoding: 'utf8' });
if (made.status !== 0) fail(`sqlite3 could not make the store: ${made.error || made.stderr}`);

// The network on the screen: world (x, y) to pixels, the camera's half-height being 5.
const toPixel = (s, p) => ({ x: s.screen.w / 2 + (p[0] * s.screen.h) / 10, y: s.screen.h / 2 - (p[1] * s.screen.h) / 10 });
function distanceToSegment(p, a, b) {
  const dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const t = l2 > 0 ? Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2)) : 0;
  return Math.hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}
// A short swipe across a segment, as far from every node as any, or null:
// across the middle and the quarters of every segment, so that the network
// can still be cut once its segments have been halved a few times.
function planCut(s) {
  const ppu = s.screen.h / 10, half = 0.25 * ppu, clearance = 0.45 * ppu;
  const nodes = s.network.nodes.map((n) => toPixel(s, n.pos));
  const onScreen = (p) => p.x > 0 && p.y > 0 && p.x < s.screen.w && p.y < s.screen.h;
  let best = null, bestClear = clearance;
  for (const [i, j] of s.network.segments) {
    const a = nodes[i], b = nodes[j], len = Math.hypot(b.x - a.x, b.y - a.y);
    if (len === 0) continue;
    const nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
    for (const t of [0.25, 0.5, 0.75]) {
      const at = { x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t };
      const from = { x: at.x - nx * half, y: at.y - ny * half }, to = { x: at.x + nx * half, y: at.y + ny * half };
      if (!onScreen(from) || !onScreen(to)) continue;
      const clear = Math.min(...nodes.map((n) => distanceToSegment(n, from, to)));
      if (clear >= bestClear) [bestClear, best] = [clear, { from, to }];
    }
  }
  return best;
}
// Across the screen's middle, straight through the node nearest it: the loss.
function planLoss(s) {
  const mid = { x: s.screen.w / 2, y: s.screen.h / 2 };
  const far = (n) => Math.hypot(n.x - mid.x, n.y - mid.y);
  const n = s.network.nodes.map((m) => toPixel(s, m.pos)).reduce((a, b) => (far(a) < far(b) ? a : b));
  return { from: { x: 1, y: n.y }, to: { x: s.screen.w - 1, y: n.y } };
}
const swipe = ({ from, to }) =>
  `swipe ${Math.round(from.x)} ${Math.round(from.y)} ${Math.round(to.x)} ${Math.round(to.y)} 12`;

// The game, played through the native automation interface.
const control = spawn(native, ['--headless', '--control', '--seed', '7', '--prefs', store, '--content', content]);
control.stderr.pipe(process.stderr);
const answers = readline.createInterface({ input: control.stdout })[Symbol.asyncIterator]();
async function command(line) {
  control.stdin.write(line + '\n');
  const { value, done } = await answers.next();
  if (done) fail(`the native program ended at '${line}'`);
  const answer = JSON.parse(value);
  if (!answer.ok) fail(`${line}: ${value}`);
  return answer;
}
const game = path.join(out, 'game.snr');
await command('wait 2.5');
await command('press play');
await command('frames 1');
let s = await command('state');
for (let i = 0; i < 12 && s.game.inGame; ++i, s = await command('state')) {
  const plan = planCut(s);
  if (!plan) break;
  await command(swipe(plan));
  await command('wait 0.4');
}
if (s.game.inGame) await command(swipe(planLoss(s)));
await command('wait 1');
const ended = await command('state');
const saved = await command(`replay save ${game}`);
control.stdin.end();
const status = await new Promise((done) => control.on('close', done));
if (status !== 0) fail(`the native program exited with ${status}`);
if (ended.game.inGame) fail('the swipe through a node did not end the game');

const refused = path.join(out, 'game-cut-short.snr');
fs.writeFileSync(refused, fs.readFileSync(game).subarray(0, Math.floor(saved.bytes / 2)));
const files = [...fs.readdirSync(replays).sort().map((f) => path.join(replays, f)), game, refused];

const verify = (program, args) => {
  const r = spawnSync(program, args, { encoding: 'utf8', maxBuffer: 1 << 20 });
  if (r.error) fail(`${program}: ${r.error}`);
  return { status: r.status, line: r.stdout, stderr: r.stderr };
};
const verdicts = [];
for (const file of files) {
  const a = verify(native, ['verify', file, '--content', content]);
  const b = verify(process.execPath, [wasm, 'verify', file, '--content', content]);
  if (a.line !== b.line || a.status !== b.status)
    fail(`${file}: the verdicts differ\nnative (${a.status}): ${a.line}${a.stderr}\nwasm   (${b.status}): ${b.line}${b.stderr}`);
  if (!/^\{.*\}\n$/.test(a.line)) fail(`${file}: not one line of JSON: ${JSON.stringify(a.line)}`);
  verdicts.push({ file, status: a.status, verdict: JSON.parse(a.line) });
  console.log(`${path.basename(file)}: ${a.line.trim()}`);
}

// The game recorded here plays again as it was played; cut short, it is refused.
const [played, short] = verdicts.slice(-2).map((v) => v.verdict);
if (!played.ok || played.frames !== saved.frames || played.score !== saved.score || played.cuts < 3)
  fail(`the recorded game (${saved.frames} frames, score ${saved.score}, 3 cuts or more) verifies as ${JSON.stringify(played)}`);
if (short.ok || verdicts.at(-1).status !== 2) fail(`a replay cut short is refused, not ${JSON.stringify(short)}`);
console.log(`${files.length} verdicts alike`);
