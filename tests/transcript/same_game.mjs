// One seed, one list of commands: the native program and the wasm build under
// Node must answer byte for byte alike.
//   node same_game.mjs NATIVE_PROGRAM WASM_CONTROL_JS COMMANDS SEED OUT_FOLDER
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const [native, wasm, commandsFile, seed, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: same_game.mjs NATIVE WASM COMMANDS SEED OUT');
  process.exit(2);
}
if (!fs.existsSync(native)) {
  console.error(`no native program at ${native}: build the release preset first`);
  process.exit(1);
}
const commands = fs.readFileSync(commandsFile);
const run = (program, args) => {
  const r = spawnSync(program, args, { input: commands, maxBuffer: 1 << 30 });
  if (r.status !== 0) {
    console.error(`${program} exited with ${r.status}: ${r.stderr}`);
    process.exit(1);
  }
  return r.stdout;
};
const a = run(native, ['--headless', '--control', '--seed', seed, '--prefs', ':memory:']);
const b = run(process.execPath, [wasm, seed]);
fs.mkdirSync(out, { recursive: true });
fs.writeFileSync(path.join(out, 'native.jsonl'), a);
fs.writeFileSync(path.join(out, 'wasm.jsonl'), b);

const lines = commands.toString().split('\n').filter((l) => l.length);
const na = a.toString().split('\n').filter((l) => l.length);
const nb = b.toString().split('\n').filter((l) => l.length);
if (na.length !== lines.length) {
  console.error(`the native program answered ${na.length} of ${lines.length} commands`);
  process.exit(1);
}
for (let i = 0; i < Math.max(na.length, nb.length); ++i) {
  if (na[i] !== nb[i]) {
    let at = 0;
    while (at < (na[i] || '').length && na[i][at] === (nb[i] || '')[at]) ++at;
    console.error(`the games part at command ${i + 1} (${lines[i]}), character ${at}:`);
    console.error(`native: …${(na[i] || '(none)').slice(Math.max(0, at - 80), at + 80)}`);
    console.error(`wasm:   …${(nb[i] || '(none)').slice(Math.max(0, at - 80), at + 80)}`);
    process.exit(1);
  }
}
if (!a.equals(b)) {
  console.error('the transcripts differ outside their lines');
  process.exit(1);
}
console.log(`${na.length} answers alike, ${a.length} bytes`);
