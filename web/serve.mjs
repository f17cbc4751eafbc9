#!/usr/bin/env node
// Serves a built page folder on this machine only (127.0.0.1), with the two headers that let a
// page use threads (cross-origin isolation). Only files inside the folder are served: a path
// that would leave it, also through a link, is refused.
//
//   node web/serve.mjs FOLDER [PORT]      (PORT 0: any free port; the address is printed)

import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8', '.png': 'image/png',
  '.json': 'application/json',
};

// The file a request names inside root, or null when it names none there.
export async function fileFor(root, requestUrl) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(requestUrl, 'http://x').pathname);
  } catch {
    return null;
  }
  if (pathname.includes('\0')) return null;
  if (pathname.endsWith('/')) pathname += 'index.html';
  const wanted = path.resolve(root, '.' + pathname);
  if (wanted !== root && !wanted.startsWith(root + path.sep)) return null;
  try {
    const real = await fs.realpath(wanted);
    if (!real.startsWith(root + path.sep)) return null;
    const st = await fs.stat(real);
    return st.isFile() ? { file: real, size: st.size } : null;
  } catch {
    return null;
  }
}

export async function serve(folder, port = 8080) {
  const root = await fs.realpath(folder);
  const server = createServer(async (req, res) => {
    const headers = { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp',
                      'Cache-Control': 'no-cache' };
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, headers).end();
      return;
    }
    const found = await fileFor(root, req.url);
    if (!found) {
      res.writeHead(404, { ...headers, 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    res.writeHead(200, { ...headers, 'Content-Type': types[path.extname(found.file)] || 'application/octet-stream',
                         'Content-Length': found.size });
    if (req.method === 'HEAD') return res.end();
    createReadStream(found.file).pipe(res);
  });
  await new Promise((resolve, reject) => server.once('error', reject).listen(port, '127.0.0.1', resolve));
  return server;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const folder = process.argv[2];
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, Number(process.argv[3] ?? 8080));
  console.log(`lockroom: serving ${folder} at http://127.0.0.1:${server.address().port}/`);
}
