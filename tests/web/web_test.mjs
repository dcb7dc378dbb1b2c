// The browser's page driven in headless Chromium (make test-web; run.sh starts it):
//   - the first frame appears; the splash, the menu, the set-up screen and a match are reached by
//     taps of a finger, each screen's picture beside the desktop build's software renderer's;
//   - a preference survives a reload once the page was hidden (the app in the background);
//   - the page's drive(line) answers a drive session line for line as the desktop's --drive does.
// It prints the page's weight, the time to the first frame and the frame rate of a match.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const [site, game, browserPath] = process.argv.slice(2);
const screen = { width: 720, height: 1280 };  // the desktop's --drive default, so the pictures match
let failures = 0;

function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures++;
}

// ---------------------------------------------------------------- the site, served on 127.0.0.1

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.svg': 'image/svg+xml' };
function serve(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const file = path.join(root, path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    if (!file.startsWith(root + path.sep)) { response.writeHead(403).end(); return; }
    fs.readFile(file, (error, body) => {
      if (error) { response.writeHead(404).end(); return; }
      // The game's threads share memory, which a page may do only when isolated from other sites.
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cross-Origin-Opener-Policy': 'same-origin',
        'Cross-Origin-Embedder-Policy': 'require-corp',
      });
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---------------------------------------------------------------- the desktop build's side

/// The desktop game's answers to drive lines (a fresh temporary preference folder each run).
function nativeDrive(lines, options = []) {
  const out = execFileSync(game, ['--drive', ...options], { input: lines.join('\n') + '\n', stdio: ['pipe', 'pipe', 'ignore'] });
  return out.toString().trim().split('\n');
}

/// Where `tap NODE` touches, on the screen the drive commands lead to.
function pointOf(lines, node) {
  const answer = JSON.parse(nativeDrive([...lines, `point ${node}`]).at(-1));
  if (!answer.ok) throw new Error(`point ${node}: ${answer.error}`);
  return answer;
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'dicetable-web-'));
/// The desktop's software renderer's picture after the drive commands, as PNG bytes.
function nativePicture(lines, options = []) {
  const file = path.join(scratch, `native-${Math.random().toString(36).slice(2)}.png`);
  const answers = nativeDrive([...lines, `screenshot ${file}`], options);
  if (!JSON.parse(answers.at(-1)).ok) throw new Error('native screenshot failed: ' + answers.at(-1));
  return fs.readFileSync(file);
}

// ---------------------------------------------------------------- pictures side by side

/// The share of pixels whose colour differs by more than `threshold` in any channel, computed by
/// the browser itself (it decodes PNG), and the two pictures' sizes.
async function difference(page, pngA, pngB, threshold = 32) {
  return page.evaluate(async ({ a, b, threshold }) => {
    const decode = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await decode(a), await decode(b)];
    if (x.width !== y.width || x.height !== y.height) return { share: 1, size: `${x.width}x${x.height} vs ${y.width}x${y.height}` };
    let differing = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      if (Math.abs(x.data[i] - y.data[i]) > threshold || Math.abs(x.data[i + 1] - y.data[i + 1]) > threshold ||
          Math.abs(x.data[i + 2] - y.data[i + 2]) > threshold) differing++;
    }
    return { share: differing / (x.width * x.height), size: `${x.width}x${x.height}` };
  }, { a: pngA.toString('base64'), b: pngB.toString('base64'), threshold });
}

/// The page's picture beside the desktop's after `nativeLines`: at most `limit` of the pixels may
/// differ. Where the screen differs from another only in a small part (a lock gone, a dialog), the
/// picture must also be nearer the one after `nativeLines` than the one after `unlike`.
async function comparePicture(page, name, nativeLines, limit, { options = [], unlike } = {}) {
  const shown = await page.locator('#canvas').screenshot();
  fs.writeFileSync(path.join(scratch, `${name}-browser.png`), shown);
  const reference = nativePicture(nativeLines, options);
  fs.writeFileSync(path.join(scratch, `${name}-native.png`), reference);
  const { share, size } = await difference(page, shown, reference);
  check(share <= limit, `the ${name} matches the desktop's picture`, `${(share * 100).toFixed(2)} % of ${size} pixels differ (at most ${limit * 100} %)`);
  if (!unlike) return;
  const other = await difference(page, shown, nativePicture(unlike, options));
  check(other.share > share, `the ${name} is not the screen before it`,
        `${(other.share * 100).toFixed(2)} % of the pixels differ from that one`);
}

// ---------------------------------------------------------------- the browser's side

const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

async function openGame(context, query = '') {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log('page error: ' + error.message));
  await page.goto(`${origin}/index.html${query}`);
  return page;
}

async function firstFrame(page, what) {
  try {
    await page.waitForFunction(() => window.Module && Module.firstFrameMs !== undefined, null, { timeout: 30000 });
    const ms = await page.evaluate(() => Module.firstFrameMs);
    check(true, `${what}: the first frame appears`, `${Math.round(ms)} ms after the page began to load`);
    return ms;
  } catch {
    check(false, `${what}: the first frame appears`, 'none within 30 s');
    return NaN;
  }
}

async function tap(page, point) {
  await page.touchscreen.tap(point.x, point.y);
}

const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({ executablePath: browserPath, args: flags });
try {
  // The flow by taps, with a fresh profile: nothing stored yet, so the consent splash asks.
  const context = await browser.newContext({ viewport: screen, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  const page = await openGame(context);
  const firstMs = await firstFrame(page, 'a fresh page');
  await page.waitForTimeout(1000);
  await comparePicture(page, 'consent splash', ['load 0', 'frames 60'], 0.02);

  const splash = ['load 0', 'frames 2'];
  await tap(page, pointOf(splash, 'Canvas/PrivacyPolicyPanel/Panel/Agree'));
  await page.waitForTimeout(5000);  // "Loading", then the menu 3 s after the answer
  await comparePicture(page, 'main menu', ['load 1', 'frames 120'], 0.05);

  // The browser's back navigation is the back key: on the menu it opens the rate prompt.
  await page.goBack();
  await page.waitForTimeout(700);
  const menuRate = ['load 1', 'frames 120', 'back', 'frames 40'];
  await comparePicture(page, 'rate prompt after the browser\'s back', menuRate, 0.05, { unlike: ['load 1', 'frames 160'] });
  await tap(page, pointOf(menuRate, 'Dialogs/RateDialog/Panel/Cancel'));
  await page.waitForTimeout(700);

  await tap(page, pointOf(['load 1', 'frames 120'], 'Play'));
  await page.waitForTimeout(2500);
  await comparePicture(page, 'set-up screen', ['load 2', 'frames 60'], 0.02);

  // The house ads as on the desktop: the golden dice's lock plays our video over the screen, whose
  // reward (after its countdown) unlocks them, and its close control takes it away.
  const afterSplash = ['pref-set FirstTime int 1', 'pref-set Consent string 0', 'load 0', 'frames 1', 'load 2', 'frames 60'];
  await tap(page, pointOf(afterSplash, 'Screen/DiceRow/Buttons/Dice2'));
  await page.waitForTimeout(1000);
  const video = [...afterSplash, 'tap Screen/DiceRow/Buttons/Dice2', 'wait 1'];
  await comparePicture(page, 'house ad', video, 0.05);
  await page.waitForTimeout(5500);
  const rewarded = [...video, 'wait 5.5'];
  await tap(page, pointOf(rewarded, 'HouseAd/Close'));
  await page.waitForTimeout(700);
  await comparePicture(page, 'set-up screen with the golden dice unlocked', [...rewarded, 'tap HouseAd/Close', 'frames 40'], 0.02,
                       { unlike: [...afterSplash, 'frames 60'] });

  // Two players, Green a person: a tap on 2, on Green's row of the dialog, on its OK, then Play.
  const setup = ['load 2', 'frames 60'];
  const steps = [['Screen/PlayersRow/Buttons/Players2'], ['DropdownDialog/Pieces/GreenRow'], ['DropdownDialog/OK'], ['Screen/Play']];
  const done = [...setup];
  for (const [node] of steps) {
    await tap(page, pointOf(done, node));
    done.push(`tap ${node}`, 'frames 30');
    await page.waitForTimeout(500);
  }
  await page.waitForTimeout(1500);
  await comparePicture(page, 'match', [...done, 'wait 1.5'], 0.05);
  if (process.env.DT_WEB_MATCH_PICTURE)
    fs.copyFileSync(path.join(scratch, 'match-browser.png'), process.env.DT_WEB_MATCH_PICTURE);

  // A drawn frame's cost in a match: the page's own timing of each frame it runs.
  const frames = await page.evaluate(() => new Promise((resolve) => {
    const costs = [];
    let start;
    Module.preMainLoop = () => { start = performance.now(); };
    Module.postMainLoop = () => { costs.push(performance.now() - start); };
    const began = performance.now();
    setTimeout(() => {
      Module.preMainLoop = Module.postMainLoop = undefined;
      costs.sort((a, b) => a - b);
      resolve({ count: costs.length, seconds: (performance.now() - began) / 1000,
                median: costs[costs.length >> 1], p95: costs[Math.floor(costs.length * 0.95)] });
    }, 5000);
  }));
  console.log(`figure: match frames: ${(frames.count / frames.seconds).toFixed(1)} per second, ` +
              `a frame's cost ${frames.median.toFixed(2)} ms median, ${frames.p95.toFixed(2)} ms at the 95th percentile`);

  // Escape is the back key too: in a match it holds the game under the pause dialog.
  await page.keyboard.press('Escape');
  await page.waitForTimeout(700);
  await comparePicture(page, 'pause dialog after Escape', [...done, 'wait 1.5', 'back', 'frames 40'], 0.05,
                       { unlike: [...done, 'wait 2.2'] });

  // Hidden, the app goes to the background: it sets its return reminder on the page's timers and
  // saves; a reload then reads what it saved.
  const reminders = await page.evaluate(() => {
    const scheduled = [];
    const schedule = Module.dtReminders.schedule;
    Module.dtReminders.schedule = (title, message, delay) => { scheduled.push({ title, message, delay }); schedule(title, message, delay); };
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    return scheduled;
  });
  check(reminders.length === 1 && reminders[0].delay > 0, 'the hidden page sets one return reminder', JSON.stringify(reminders));
  await page.waitForTimeout(1000);
  await page.reload();
  await firstFrame(page, 'the reloaded page');
  const stored = await page.evaluate(() => {
    try { return JSON.parse(new TextDecoder().decode(Module.FS.readFile('/libsdl/DiceTable/DiceTable/prefs.json'))); }
    catch (e) { return { error: String(e) }; }
  });
  check(stored.FirstTime !== undefined && stored.Consent !== undefined,
        'the consent answer survives a reload', JSON.stringify(stored).slice(0, 200));
  await page.waitForTimeout(1000);  // the plain splash: the consent is known
  await comparePicture(page, 'splash after the reload',
                       ['pref-set FirstTime int 1', 'pref-set Consent string 0', 'load 0', 'frames 60'], 0.03);

  // On the menu, a link opens in a new tab (the privacy page, a file of the game's data, from the
  // page's own site), and quitting leaves the farewell page.
  await page.waitForTimeout(4000);
  const menu = ['load 1', 'frames 120'];
  const [tab] = await Promise.all([context.waitForEvent('page', { timeout: 5000 }).catch(() => null),
    tap(page, pointOf(menu, 'Switches/PrivacyLink'))]);
  const tabUrl = tab ? (await tab.waitForLoadState().catch(() => {}), tab.url()) : '';
  check(tabUrl.endsWith('/share/dicetable/privacy/privacy.html'), 'the privacy link opens in a new tab', tabUrl || 'no tab');
  const tabText = tab ? await tab.textContent('body').catch(() => '') : '';
  check(/privacy/i.test(tabText), 'the new tab shows the privacy page', tabText.trim().slice(0, 60));
  if (tab) await tab.close();
  await page.keyboard.press('Escape');  // the rate prompt, whose Quit ends the game
  await page.waitForTimeout(700);
  await tap(page, pointOf([...menu, 'back', 'frames 40'], 'Dialogs/RateDialog/Panel/Quit'));
  const left = await page.waitForURL(/thanks\.html$/, { timeout: 5000 }).then(() => true, () => false);
  check(left && /Thanks for playing/.test(await page.textContent('body')), 'quitting leaves the "Thanks for playing" page', page.url());
  await context.close();

  // A landscape page: the game fills it and letterboxes its portrait screen, as a wide window does.
  const wide = { width: 1280, height: 720 };
  const wideContext = await browser.newContext({ viewport: wide, deviceScaleFactor: 1 });
  const widePage = await openGame(wideContext);
  await firstFrame(widePage, 'a landscape page');
  await widePage.waitForTimeout(1000);
  await comparePicture(widePage, 'consent splash on a landscape page', ['load 0', 'frames 60'], 0.02,
                       { options: ['--screen', `${wide.width}x${wide.height}`] });
  await wideContext.close();

  // The drive protocol from the page, line for line as the desktop's.
  const driveContext = await browser.newContext({ viewport: screen });
  const drivePage = await openGame(driveContext, '?drive');
  await drivePage.waitForFunction(() => typeof window.drive === 'function', null, { timeout: 30000 });
  // The menu logs its screen ratio as the shortest text of a float (the browser's own to_chars).
  const lines = ['log', 'load 1', 'frames 5', 'log', 'seed 7', 'load 0', 'frames 30', 'get Canvas/PrivacyPolicyPanel.active',
    'press Canvas/PrivacyPolicyPanel/Panel/Agree', 'prefs', 'wait 3.5', 'scene', 'load 2', 'frames 10',
    'point Screen/Play', 'tap Screen/Play', 'wait 2', 'scene', 'wait 20', 'statics', 'requests',
    'get Nowhere.active', 'frames x'];
  const inBrowser = [];
  for (const line of lines) inBrowser.push(await drivePage.evaluate((l) => window.drive(l), line));
  const onDesktop = nativeDrive(lines);
  const differing = lines.filter((_, i) => inBrowser[i] !== onDesktop[i]);
  check(differing.length === 0, `drive(line) answers ${lines.length} lines as --drive does`,
        differing.map((l) => `'${l}': ${inBrowser[lines.indexOf(l)]} vs ${onDesktop[lines.indexOf(l)]}`).join('; ').slice(0, 800));
  await driveContext.close();

  // The page's weight: what a visit downloads.
  let bytes = 0, gzipped = 0;
  for (const name of ['index.html', 'dicetable.js', 'dicetable.worker.js', 'dicetable.wasm', 'dicetable.data']) {
    const body = fs.readFileSync(path.join(site, name));
    bytes += body.length;
    gzipped += zlib.gzipSync(body, { level: 9 }).length;
  }
  console.log(`figure: page weight ${(bytes / 1e6).toFixed(2)} MB, ${(gzipped / 1e6).toFixed(2)} MB gzipped; ` +
              `first frame ${Math.round(firstMs)} ms`);
} finally {
  await browser.close();
  server.close();
}
console.log(failures ? `test-web: ${failures} checks failed (pictures in ${scratch})` : 'test-web: all checks passed');
if (!failures) fs.rmSync(scratch, { recursive: true, force: true });
process.exit(failures ? 1 : 0);
