// A static file server for one folder on 127.0.0.1, with the types a web app
// needs (wasm, manifest, service worker). Only files under the folder are served.
// Given a scores board's address, it hands the board's doors (/v1/) on to it,
// so that the page and its board share one origin, as they do when deployed.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// Hands one request on to the board at `board` (http://HOST:PORT) and its answer back.
function passToBoard(board, request, response) {
  const target = new URL(request.url, board);
  const upstream = http.request(target, { method: request.method, headers: { ...request.headers, host: target.host } },
    (answer) => {
      response.writeHead(answer.statusCode, answer.headers);
      answer.pipe(response);
    });
  upstream.on('error', () => {
    response.writeHead(502, { 'Content-Type': 'application/json' });
    response.end('{"ok":false,"error":"the board is not running"}');
  });
  request.pipe(upstream);
}

// Starts serving `root`; resolves to the server once it listens (port 0: any free one).
// With `board`, requests under /v1/ go to the board at that address.
export function serve(root, port = 0, board = null) {
  const base = fs.realpathSync(root);
  const server = http.createServer((request, response) => {
    if (board && request.url.startsWith('/v1/')) return passToBoard(board, request, response);
    let file;
    try {
      const url = new URL(request.url, 'http://localhost');
      file = path.resolve(base, '.' + decodeURIComponent(url.pathname));
      if (file !== base && !file.startsWith(base + path.sep)) throw new Error('outside');
      if (fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
      const body = fs.readFileSync(file);
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

// node static_server.mjs FOLDER [PORT [BOARD]]: serves until interrupted.
if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port, board] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node static_server.mjs FOLDER [PORT [BOARD_ADDRESS]]');
    process.exit(2);
  }
  const server = await serve(root, Number(port || 8080), board || null);
  const beside = board ? `, its scores board beside it (${board})` : '';
  console.log(`Snipnet is at http://127.0.0.1:${server.address().port}/${beside} (Ctrl+C stops)`);
}
