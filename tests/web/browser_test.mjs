// The web version in a real browser: Debian's chromium, headless, on its software WebGL 2, loads
// the page from the project's own server (scripts/web_serve.py) and plays it the way a player does.
//
//   node --no-experimental-fetch tests/web/browser_test.mjs --site build/web --modules build/web-test/node_modules
//        [--shots DIR] [--measure]
//
// Checks: the bot wins level 1 and the wrong-size bot loses it (from the event lines on the
// console); the home screen shows the game (many colours, the title, no error overlay); a reload
// keeps the saved level index, also when it cuts a save short; a damaged store is recovered as on
// the desktop; the console shows no error. Prints the download size, the first-frame time and,
// with --measure, the frame times of level 1 in play at 540 x 960 (a report, never a check).
// Exit status 0 when every check passed, 77 when there is nothing to test (no web build).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { decodePng, distinctColours, luminance, share } from './png.mjs';

const options = { site: 'build/web', modules: 'build/web-test/node_modules', shots: '', measure: false };
for (let i = 2; i < process.argv.length; ++i) {
  const name = process.argv[i].replace(/^--/, '');
  if (name === 'measure') options.measure = true;
  else if (name in options) options[name] = process.argv[++i];
  else { console.error(`browser_test: unknown option ${process.argv[i]}`); process.exit(2); }
}
const chromiumPath = '/usr/bin/chromium';
for (const [what, file] of [['the web build', path.join(options.site, 'index.html')],
  ['chromium', chromiumPath], ['puppeteer-core', path.join(options.modules, 'puppeteer-core')]]) {
  if (!fs.existsSync(file)) {
    console.log(`browser_test: skipped: no ${what} (${file}); ./scripts/web builds and installs it`);
    process.exit(77);
  }
}
const require = createRequire(path.resolve(options.modules, 'x.js'));
const puppeteer = require('puppeteer-core');

const results = [];
function check(name, passed, detail = '') {
  results.push({ name, passed });
  console.log(`${passed ? 'PASS' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

// The server prints its address once it listens.
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(path.dirname(new URL(import.meta.url).pathname), '../../scripts/web_serve.py'),
      options.site, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const match = text.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (match) resolve({ server, address: match[0] });
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

// A page whose console lines are kept: type and text, and the page's own errors as 'pageerror'.
async function openPage(context) {
  const page = await context.newPage();
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
  page.lines = [];
  page.on('console', (message) => page.lines.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => page.lines.push({ type: 'pageerror', text: String(error) }));
  page.on('requestfailed', (request) => page.lines.push({ type: 'error', text: `request failed: ${request.url()}` }));
  return page;
}

async function waitForLine(page, pattern, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const line = page.lines.find((l) => pattern.test(l.text));
    if (line) return line;
    const fatal = page.lines.find((l) => l.type === 'pageerror');
    if (fatal) throw new Error(`the page failed: ${fatal.text}`);
    if (Date.now() > until) throw new Error(`no console line like ${pattern} within ${seconds} s`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

function events(page) {
  return page.lines.filter((l) => l.text.startsWith('{"event":')).map((l) => JSON.parse(l.text));
}

function errors(page, allowed = []) {
  return page.lines.filter((l) => (l.type === 'error' || l.type === 'pageerror') &&
    !allowed.some((pattern) => pattern.test(l.text)));
}

// Waits until the page's data folder has been copied to IndexedDB count times.
// Taps (or clicks) the point until the level starts, as a player taps again when the screen was
// not ready yet; false when it never starts.
async function pressUntilStarted(page, press) {
  for (let attempt = 0; attempt < 15; ++attempt) {
    await press();
    try {
      await waitForLine(page, /"event":"LevelStarted"/, 4);
      return true;
    } catch (error) {
      if (page.lines.some((l) => l.type === 'pageerror')) throw error;
    }
  }
  return false;
}

async function waitForPersisted(page, count, seconds) {
  await page.waitForFunction((n) => (Module.persistedCount || 0) >= n, { timeout: seconds * 1000 }, count);
}

// The level's result from the event lines: its start, then its end with a result.
function levelResult(page, index) {
  const list = events(page);
  const started = list.findIndex((e) => e.event === 'LevelStarted' && e.LevelIndex === index);
  const finished = list.findIndex((e, i) => i > started && e.event === 'LevelFinished' && e.LevelIndex === index);
  return started < 0 ? 'not started' : finished < 0 ? 'not finished' : list[finished].LevelResult;
}

// The saved level index, from --dump-prefs at the end of a short run.
async function savedLevelIndex(page, address) {
  page.lines = [];
  await page.goto(`${address}?dump-prefs&seconds=0.2`);
  await waitForLine(page, /^sizeshift: run ended/, 60);
  const dump = page.lines.map((l) => l.text).join('\n');
  const match = dump.match(/LevelIndexSavable[^}]*?Value\\?"?:\s*(\d+)/);
  return match ? Number(match[1]) : 0;
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

async function main() {
  const download = ['index.html', 'sizeshift.js', 'sizeshift.wasm', 'sizeshift.data']
    .map((file) => fs.statSync(path.join(options.site, file + '.gz')).size).reduce((a, b) => a + b, 0);
  console.log(`download (gzip): ${(download / 1048576).toFixed(2)} MiB`);

  const { server, address } = await startServer();
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'sizeshift-chromium-'));
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    '--window-size=540,960'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath, headless: false, args, userDataDir,
    protocolTimeout: 300000 });
  const shots = options.shots || fs.mkdtempSync(path.join(os.tmpdir(), 'sizeshift-shots-'));
  fs.mkdirSync(shots, { recursive: true });
  try {
    // Each case in its own browser context: its own IndexedDB, as a new player has.
    {
      const context = await browser.createBrowserContext();
      const page = await openPage(context);
      await page.goto(`${address}?autoplay&levels=1&seed=5&print-events`);
      await page.waitForFunction(() => typeof Module !== 'undefined' && Module.firstFrameAt, { timeout: 60000 });
      const firstFrame = await page.evaluate(() => Module.firstFrameAt);
      console.log(`first frame: ${firstFrame.toFixed(0)} ms after navigation (fresh context, nothing cached)`);
      await waitForLine(page, /"event":"LevelStarted"/, 120);
      if (options.measure) {
        await new Promise((r) => setTimeout(r, 3000));
        await page.screenshot({ path: path.join(shots, 'web-level.png') });
      }
      await waitForLine(page, /^sizeshift: run ended/, 400);
      check('the bot wins level 1', levelResult(page, 0) === 'Completed', levelResult(page, 0));
      if (options.measure) {
        const times = (await page.evaluate(() => Module.frameMs)).slice(60).sort((a, b) => a - b);
        console.log(`frame work at 540x960 over level 1 (${times.length} frames): p50 ${percentile(times, 0.5).toFixed(1)} ms, ` +
          `p90 ${percentile(times, 0.9).toFixed(1)} ms, p99 ${percentile(times, 0.99).toFixed(1)} ms, ` +
          `max ${times[times.length - 1].toFixed(1)} ms`);
        const ends = (await page.evaluate(() => Module.frameEnds)).slice(60);
        const gaps = ends.slice(1).map((t, i) => t - ends[i]).sort((a, b) => a - b);
        console.log(`time between frames: p50 ${percentile(gaps, 0.5).toFixed(1)} ms, p90 ${percentile(gaps, 0.9).toFixed(1)} ms, ` +
          `p99 ${percentile(gaps, 0.99).toFixed(1)} ms; level 1 took ${((ends[ends.length - 1] - ends[0]) / 1000).toFixed(1)} s`);
      }
      await waitForPersisted(page, 1, 30);
      check('the console of the won level shows no error', errors(page).length === 0,
        errors(page).map((l) => l.text).join(' | '));

      // A reload keeps the level index that the win saved, and the home screen shows the game.
      check('a reload keeps the saved level index', (await savedLevelIndex(page, address)) === 1);
      page.lines = [];
      await page.goto(`${address}?seed=5&print-events`);
      await waitForLine(page, /^sizeshift: first frame/, 60);
      await new Promise((r) => setTimeout(r, 3000));
      const homeFile = path.join(shots, 'web-home.png');
      await page.screenshot({ path: homeFile });
      const overlay = await page.evaluate(() => ({
        loading: getComputedStyle(document.getElementById('loading')).display,
        error: document.getElementById('error').textContent,
      }));
      const shot = decodePng(fs.readFileSync(homeFile));
      const whole = { x0: 0, y0: 0, x1: shot.width, y1: shot.height };
      // The title's letters (white in a dark outline) sit 140 to 240 points from the top at this size.
      const title = { x0: 0.05 * shot.width, y0: 0.145 * shot.height, x1: 0.95 * shot.width, y1: 0.25 * shot.height };
      const bright = share(shot, title, (r, g, b) => luminance(r, g, b) > 0.9);
      const dark = share(shot, title, (r, g, b) => luminance(r, g, b) < 0.25);
      check('the home screen shows the game', distinctColours(shot, whole) > 40 && overlay.loading === 'none' &&
        overlay.error === '' && bright > 0.05 && bright < 0.7 && dark > 0.02,
        `${distinctColours(shot, whole)} colours, title bright ${bright.toFixed(2)} dark ${dark.toFixed(2)}, ` +
        `overlay ${overlay.loading} '${overlay.error}'`);
      check('the console of the home screen shows no error', errors(page).length === 0,
        errors(page).map((l) => l.text).join(' | '));

      // The player's own input: a mouse click, then a finger's tap, on the play button (its middle
      // is 352 points above the bottom at this size) starts the level; the first touch starts sound.
      const soundState = () => page.evaluate(() =>
        (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx) ? AL.currentCtx.audioCtx.state : 'none');
      const before = await soundState();
      check('a mouse click on the play button starts the level',
        await pressUntilStarted(page, () => page.mouse.click(270, 960 - 352)));
      await new Promise((r) => setTimeout(r, 500));
      const after = await soundState();
      check('sound starts at the first touch', before !== 'running' && after === 'running', `${before} -> ${after}`);
      const touchPage = await openPage(context);
      await touchPage.setViewport({ width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
      await page.close();
      await touchPage.goto(`${address}?seed=5&print-events`);
      await waitForLine(touchPage, /^sizeshift: first frame/, 60);
      await new Promise((r) => setTimeout(r, 3000));
      check('a finger\'s tap on the play button starts the level',
        await pressUntilStarted(touchPage, () => touchPage.touchscreen.tap(270, 960 - 352)));
      // A resized window with another pixel ratio: the canvas keeps the largest 9:16 area, in
      // device pixels.
      await touchPage.setViewport({ width: 720, height: 1000, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
      await new Promise((r) => setTimeout(r, 1000));
      const canvas = await touchPage.evaluate(() => {
        const c = document.getElementById('canvas');
        return { css: [c.clientWidth, c.clientHeight], pixels: [c.width, c.height] };
      });
      check('the canvas follows the window and the pixel ratio',
        canvas.css[0] === 562 && canvas.css[1] === 999 && canvas.pixels[0] === 1124 && canvas.pixels[1] === 1998,
        `css ${canvas.css.join('x')}, pixels ${canvas.pixels.join('x')}`);
      check('the console of the played level shows no error', errors(touchPage).length === 0,
        errors(touchPage).map((l) => l.text).join(' | '));
      await context.close();
    }
    {
      const context = await browser.createBrowserContext();
      const page = await openPage(context);
      await page.goto(`${address}?autoplay=wrong&levels=1&seed=5&print-events`);
      await waitForLine(page, /^sizeshift: run ended/, 400);
      check('the wrong-size bot loses level 1', levelResult(page, 0) === 'Failed', levelResult(page, 0));
      check('the console of the lost level shows no error', errors(page).length === 0,
        errors(page).map((l) => l.text).join(' | '));

      // A bad option in the address refuses the start with its reason, on the page and the console.
      page.lines = [];
      await page.goto(`${address}?level=first`);
      await waitForLine(page, /--level needs/, 60);
      const shown = await page.evaluate(() => document.getElementById('error').textContent);
      check('a bad option in the address is refused with its reason', /--level needs/.test(shown), shown);
      await context.close();
    }
    {
      // A reload that cuts the copy of a save short leaves the old store or the new one. The
      // level is set and saved at the start (--level), then the page is reloaded at once.
      const context = await browser.createBrowserContext();
      const page = await openPage(context);
      const seen = new Set();
      for (let round = 0; round < 4; ++round) {
        page.lines = [];
        await page.goto(`${address}?level=${round + 2}&seconds=0.1`);
        await waitForLine(page, /^sizeshift: run ended/, 60);
        if (round % 2 === 1) await waitForPersisted(page, 1, 30);
        page.lines = [];
        const index = await savedLevelIndex(page, address);
        seen.add(index);
        const damaged = page.lines.some((l) => /damaged/.test(l.text));
        const expected = round % 2 === 1 ? [round + 2] : [round + 1, round + 2, 0];
        check(`a reload ${round % 2 === 1 ? 'after' : 'during'} a save keeps a whole store (round ${round + 1})`,
          !damaged && expected.includes(index), `level index ${index}`);
      }
      await context.close();
    }
    {
      // A store that cannot be read is set aside and the game starts afresh, as on the desktop.
      const context = await browser.createBrowserContext();
      const page = await openPage(context);
      await page.goto(`${address}?level=3&seconds=0.1`);
      await waitForLine(page, /^sizeshift: run ended/, 60);
      await waitForPersisted(page, 1, 30);
      await page.evaluate(() => new Promise((resolve) => {
        FS.writeFile('/persistent/sizeshift/preferences.store', 'sizeshift-prefs 1 1 9 00000000\ns torn');
        FS.syncfs(false, resolve);
      }));
      page.lines = [];
      await page.goto(`${address}?dump-prefs&seconds=1`);
      await waitForLine(page, /^sizeshift: run ended/, 60);
      const reported = page.lines.some((l) => l.type === 'error' && /preferences\.store is damaged/.test(l.text));
      const started = page.lines.some((l) => /^sizeshift: first frame/.test(l.text));
      const fresh = !/LevelIndexSavable[^}]*?Value\\?"?:\s*3/.test(page.lines.map((l) => l.text).join('\n'));
      const files = await page.evaluate(() => FS.readdir('/persistent/sizeshift'));
      check('a damaged store is reported, kept aside and started afresh',
        reported && started && fresh && files.some((f) => f.startsWith('preferences.store.damaged-')),
        `reported ${reported}, played ${started}, fresh ${fresh}, files ${files.join(' ')}`);
      check('the damaged store is the only error on the console',
        errors(page, [/preferences\.store is damaged/]).length === 0,
        errors(page, [/preferences\.store is damaged/]).map((l) => l.text).join(' | '));
      await context.close();
    }
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
  const failed = results.filter((r) => !r.passed).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.log(`FAIL ${error.stack || error}`);
  process.exit(1);
});
