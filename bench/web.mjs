#!/usr/bin/env node
// The web build's figures beside the desktop's, printed, never judged:
//
//   node bench/web.mjs PAGE_FOLDER LOCKROOM [--runs N]
//
//   download size      lockroom.wasm, .data, .js and .worker.js as served and gzip-compressed
//   start to first frame  from the page's start to the game's first present in the canvas
//                      (headless Chromium on a 2400x1080 phone screen), beside the desktop
//                      window's under Xvfb when one can be started (LOCKROOM_STATS first-present)
//   walkthroughs       level 1 and 2 played headless in the page, wall time from the page's start
//                      to its result, beside lockroom --headless on the desktop
//   peak memory        the page's WebAssembly memory (it only grows: its size is its peak; it
//                      starts at the 256 MiB the build reserves) and the JavaScript heap after
//                      both walkthroughs
//   worst frame        the longest gap between two animation frames of the page from its first
//                      frame through the loader and a touch on the play button until the
//                      instructions show (the walkthroughs play on virtual time: no frames)
// Each timing is the median of --runs runs (default 5), each in a fresh tab of a fresh browser.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch } from '../tests/web/chromium.mjs';
import { serve } from '../web/serve.mjs';

const args = process.argv.slice(2);
const [folder, lockroom] = args;
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args[runsAt + 1]) : 5;
if (!folder || !lockroom) {
  console.error('usage: node bench/web.mjs PAGE_FOLDER LOCKROOM [--runs N]');
  process.exit(2);
}
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const mib = (bytes) => bytes < 1048576 ? `${(bytes / 1024).toFixed(1)} KiB` : `${(bytes / 1048576).toFixed(2)} MiB`;
const rows = [];
const row = (figure, web, desktop = '-') => rows.push([figure, web, desktop]);

for (const file of ['lockroom.wasm', 'lockroom.data', 'lockroom.js', 'lockroom.worker.js']) {
  const bytes = readFileSync(path.join(folder, file));
  row(`download: ${file}`, `${mib(bytes.length)} (gzip ${mib(gzipSync(bytes, { level: 9 }).length)})`);
}

const server = await serve(folder, 0);
const base = `http://127.0.0.1:${server.address().port}/`;

async function inPage(work) {
  const browser = await launch();
  try {
    return await work(await browser.newPage());
  } finally {
    await browser.close();
  }
}
const result = 'document.documentElement.dataset.lockroomResult';

const starts = [], worst = [];
for (let i = 0; i < runs; i++) {
  await inPage(async (page) => {
    // Animation frames are counted from the page's first script on.
    await page.send('Page.addScriptToEvaluateOnNewDocument', {
      source: `window.lockroomGaps = { last: 0, worst: 0 };
               (function tick(t) { const g = window.lockroomGaps; if (g.last) g.worst = Math.max(g.worst, t - g.last);
                                   g.last = t; requestAnimationFrame(tick); })(0);`,
    });
    await page.goto(`${base}?stats`);
    starts.push(await page.waitFor('Module.lockroom && Module.lockroom.firstFrame', 60000, 'the first frame'));
    await page.evaluate('window.lockroomGaps.worst = 0');  // from the first frame on
    await new Promise((r) => setTimeout(r, 6000));  // the loader runs into the play page
    const [w, h] = await page.evaluate('[innerWidth, innerHeight]');
    await page.tap(640 / 1280 * w, 530 / 720 * h);
    await new Promise((r) => setTimeout(r, 2000));
    worst.push(await page.evaluate('window.lockroomGaps.worst'));
  });
}
row('start to first frame', `${median(starts).toFixed(1)} ms`, desktopFirstPresent());
row('worst frame, the loader into the instructions by touch', `${median(worst).toFixed(1)} ms`);

const walk = { 1: [], 2: [] };
let memory = null;
for (let i = 0; i < runs; i++) {
  await inPage(async (page) => {
    for (const level of [1, 2]) {
      const t0 = Date.now();
      await page.goto(`${base}?script=l${level}_walkthrough.txt`);
      const status = await page.waitFor(result, 240000, `walkthrough ${level}`);
      if (status !== '0') throw new Error(`l${level}_walkthrough.txt ended with ${status}`);
      walk[level].push(Date.now() - t0);
      memory = await page.evaluate('[Module.HEAP8.buffer.byteLength, performance.memory ? performance.memory.usedJSHeapSize : 0]');
    }
  });
}
for (const level of [1, 2])
  row(`level ${level} walkthrough, headless, wall`, `${median(walk[level])} ms (page start to result)`, desktopWalkthrough(level));
row('peak memory: WebAssembly memory / JS heap', `${mib(memory[0])} / ${mib(memory[1])}`);
server.close();

function desktopWalkthrough(level) {
  const data = mkdtempSync(path.join(os.tmpdir(), 'lockroom-bench-'));
  const times = [];
  try {
    for (let i = 0; i < runs; i++) {
      const t0 = process.hrtime.bigint();
      execFileSync(lockroom, ['--headless', '--script', path.join(folder, 'scripts', `l${level}_walkthrough.txt`),
                              '--data-dir', path.join(data, String(i))], { stdio: 'ignore' });
      times.push(Number(process.hrtime.bigint() - t0) / 1e6);
    }
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
  return `${median(times).toFixed(1)} ms (lockroom --headless)`;
}

// The desktop window's first present under a private Xvfb display, when xvfb-run is there.
function desktopFirstPresent() {
  try {
    statSync('/usr/bin/xvfb-run');
  } catch {
    return '- (no xvfb-run)';
  }
  const times = [];
  const data = mkdtempSync(path.join(os.tmpdir(), 'lockroom-bench-'));
  try {
    for (let i = 0; i < runs; i++) {
      let out = '';
      try {
        out = execFileSync('xvfb-run', ['-a', '-s', '-screen 0 2400x1080x24', 'timeout', '-s', 'INT', '5', lockroom,
                                        '--data-dir', path.join(data, String(i))],
                           { env: { ...process.env, LOCKROOM_STATS: '1' }, encoding: 'utf8', stdio: ['ignore', 'ignore', 'pipe'] });
      } catch (e) {
        out = String(e.stderr ?? '');
      }
      const m = /first-present (\d+(?:\.\d+)?)/.exec(out);
      if (m) times.push(Number(m[1]));
    }
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
  return times.length ? `${median(times).toFixed(1)} ms (window under Xvfb)` : '-';
}

const widths = [0, 1, 2].map((c) => Math.max(...rows.map((r) => r[c].length), ['Figure', 'Web', 'Desktop'][c].length));
const line = (r) => '| ' + r.map((c, i) => c.padEnd(widths[i])).join(' | ') + ' |';
console.log(line(['Figure', 'Web', 'Desktop']));
console.log('|' + widths.map((w) => '-'.repeat(w + 2)).join('|') + '|');
for (const r of rows) console.log(line(r));
