#!/usr/bin/env node
// The game's page in Debian's Chromium, headless, on a phone's screen with touch (2400 x 1080,
// landscape, 2.625 pixels a CSS pixel), served from this machine only. One case a run:
//
//   node tests/web/play_in_browser.mjs PAGE_FOLDER script NAME [--ads fake] [--network down]
//       plays scripts/NAME in the page headless; passes when the page reports status 0
//   node tests/web/play_in_browser.mjs PAGE_FOLDER reload
//       a saved game survives a reload: the continue script fails on a fresh profile, passes
//       after the save script has run and the page is loaded again, and again after a reload
//   node tests/web/play_in_browser.mjs PAGE_FOLDER canvas LOCKROOM
//       the game in the canvas: the play page as the headless driver (LOCKROOM) draws it, then a
//       touch on the play button and the instructions, each within a small tolerance; and the
//       sound, which may start once that touch has ended
//   node tests/web/play_in_browser.mjs PAGE_FOLDER hidden
//       level 1 started by touches in the canvas, then the page hidden (visibilitychange): the
//       game saves, and the page loaded again finds the record and offers continue
//
// Exit status 0 when the case passed, 1 otherwise (with what was found).

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch } from './chromium.mjs';
import { meanDifference, readPng } from './png.mjs';
import { serve } from '../../web/serve.mjs';

const [folder, kind, ...rest] = process.argv.slice(2);
// The page's result attribute: a status number, 'error' or 'ended'.
const result = 'document.documentElement.dataset.lockroomResult';
// A script's run is seconds of work on a loaded machine; the page's own start is a few more.
const scriptTimeoutMs = 240000;

function check(condition, message) {
  if (!condition) throw new Error(message);
}

async function playScript(page, base, name, options = '') {
  await page.goto(`${base}?script=${encodeURIComponent(name)}${options}`);
  return page.waitFor(result, scriptTimeoutMs, `the result of ${name}`);
}

const cases = {
  async script(page, base) {
    const [name, ...flags] = rest;
    let options = '';
    for (let i = 0; i < flags.length; i += 2) options += `&${flags[i].replace(/^--/, '')}=${flags[i + 1]}`;
    const status = await playScript(page, base, name, options);
    check(status === '0', `${name} ended with ${status}:\n  ${page.console.slice(-20).join('\n  ')}`);
    console.log(page.console.filter((l) => l.startsWith('/scripts/') || l.startsWith('lockroom: script')).join('\n'));
  },

  async reload(page, base) {
    const fresh = await playScript(page, base, 'web_reload_continue.txt');
    check(fresh === '1', `continuing on a fresh profile should fail for want of a record, but ended with ${fresh}`);
    const saved = await playScript(page, base, 'web_reload_save.txt');
    check(saved === '0', `the save script ended with ${saved}:\n  ${page.console.slice(-10).join('\n  ')}`);
    const continued = await playScript(page, base, 'web_reload_continue.txt');
    check(continued === '0', `after the save, continuing ended with ${continued}:\n  ${page.console.slice(-10).join('\n  ')}`);
    await page.reload();
    const again = await page.waitFor(result, scriptTimeoutMs, 'the result after the reload');
    check(again === '0', `after a reload, continuing ended with ${again}:\n  ${page.console.slice(-10).join('\n  ')}`);
    console.log('a saved game continued after loading the page again and after a reload');
  },

  async canvas(page, base) {
    const lockroom = rest[0];
    const work = mkdtempSync(path.join(os.tmpdir(), 'lockroom-canvas-'));
    try {
      execFileSync(lockroom, ['--headless', '--script', path.join(folder, 'scripts', 'web_canvas_shots.txt'),
                              '--data-dir', path.join(work, 'data')], { cwd: work, stdio: 'inherit' });
      const playPage = readPng(readFileSync(path.join(work, 'play_page.png')));
      const instructions = readPng(readFileSync(path.join(work, 'instructions.png')));
      check(meanDifference(playPage, instructions) > 12, 'the two shots are too alike to tell the screens apart');
      await page.goto(base);
      await page.waitFor("document.readyState === 'complete' || null", 60000, 'the page');
      await untilLike(page, playPage, 'the play page', 60000);
      // The centre of play_btn (art/shell.json: at 550, 440, 180 by 180), in CSS pixels of a
      // stage that fills the page.
      const viewport = await page.evaluate('[innerWidth, innerHeight]');
      await page.tap(640 / 1280 * viewport[0], 530 / 720 * viewport[1]);
      await untilLike(page, instructions, 'the instructions after a touch on the play button', 30000);
      // Sound may start once a gesture has ended: the touch has resumed the page's audio.
      const audio = await page.waitFor("Module.SDL2 && Module.SDL2.audioContext && " +
                                       "Module.SDL2.audioContext.state === 'running' || null", 10000,
                                       'the audio after the first touch').catch((e) => e.message);
      check(audio === true, `the audio did not start with the first touch (${audio})`);
      console.log('the audio runs after the first touch');
    } finally {
      rmSync(work, { recursive: true, force: true });
    }
  },

  async hidden(page, base) {
    await page.goto(`${base}?stats`);  // the game tells of its first frame
    await page.waitFor("document.readyState === 'complete' || null", 60000, 'the page');
    await page.waitFor('Module.lockroom && Module.lockroom.firstFrame', 60000, 'the first frame');
    const [w, h] = await page.evaluate('[innerWidth, innerHeight]');
    // Stage points of the buttons (art/shell.json, art/level1.json: each one's box, centred),
    // each tapped once the screen before has come to rest: play, next, level 1's door, new game.
    for (const [x, y] of [[640, 530], [640, 639], [438, 325], [640, 302]]) {
      await untilStill(page, 60000);
      await page.tap(x / 1280 * w, y / 720 * h);
    }
    await untilStill(page, 60000);
    // The page hidden, as when another tab comes to the front: the game saves.
    await page.evaluate(`Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
                         document.dispatchEvent(new Event('visibilitychange'))`);
    await new Promise((r) => setTimeout(r, 1000));
    await page.evaluate('Module.lockroom.kept().then(() => true)');
    const status = await playScript(page, base, 'web_hidden_saved.txt');
    check(status === '0', `after the page was hidden in level 1, web_hidden_saved.txt ended with ${status}:\n  ` +
                          page.console.slice(-10).join('\n  '));
    console.log('level 1 started by touch was saved when the page was hidden, and continue is offered after a reload');
  },
};

// Waits until the canvas has shown the same picture for 1.5 s: an animation has ended (the
// loader's first pause is a second long).
async function untilStill(page, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  let last = null, since = Date.now();
  await new Promise((r) => setTimeout(r, 500));
  for (;;) {
    let shot = null;
    try {
      shot = readPng(await page.screenshot());
    } catch {}
    if (shot && last && meanDifference(shot, last) < 0.1) {
      if (Date.now() - since >= 1500) return;
    } else {
      since = Date.now();
    }
    last = shot;
    if (Date.now() > deadline) throw new Error('the canvas never held still for 1.5 s');
    await new Promise((r) => setTimeout(r, 250));
  }
}

// Waits until a screenshot of the page is within the tolerance of `shot` (the stage stretched
// over the page, as the game fills it); fails with the closest it came.
async function untilLike(page, shot, what, timeoutMs) {
  const tolerance = 6;  // mean difference of a colour channel, of 255: scaling and rounding
  const deadline = Date.now() + timeoutMs;
  let best = Infinity;
  for (;;) {
    let d = Infinity;
    try {
      d = meanDifference(readPng(await page.screenshot()), shot);
    } catch {}  // the page between two documents

    best = Math.min(best, d);
    if (d <= tolerance) {
      console.log(`${what}: the canvas is within ${d.toFixed(2)} of the headless driver's shot`);
      return;
    }
    if (Date.now() > deadline)
      throw new Error(`${what}: the canvas came no closer than ${best.toFixed(2)} to the shot (tolerance ${tolerance}); ` +
                      `the console said:\n  ${page.console.slice(-10).join('\n  ')}`);
    await new Promise((r) => setTimeout(r, 500));
  }
}

if (!cases[kind]) {
  console.error('usage: play_in_browser.mjs PAGE_FOLDER script NAME [--ads fake] [--network down] | reload | canvas LOCKROOM | hidden');
  process.exit(2);
}
const server = await serve(folder, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch();
let status = 0;
try {
  await cases[kind](await browser.newPage(), base);
} catch (e) {
  console.error(`FAILED: ${e.message}`);
  status = 1;
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
