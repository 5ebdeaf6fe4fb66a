// The web page against its floor, side by side in one run, in headless Chromium:
//   - from opening the file to the finished bench picture (the pictures it shows, the fonts and the
//     readouts in, and a frame drawn), against a page that shows one 731x545 picture of the bench;
//   - a click's answer: from the press on the lamp switch to the frame that shows the change,
//     against a press on the floor's picture that changes its outline;
//   - the site's bytes, in all and of the WebAssembly module.
// Figures are medians; a ratio is the median of the ratios of runs made one after the other.
// It prints, and never fails on a time.
//
//   node bench/web/run.js [--brief] [--site DIR] [--part-tool PROGRAM]
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const repo = path.resolve(__dirname, '..', '..');
const args = process.argv.slice(2);
const option = (name) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : undefined; };
const brief = args.includes('--brief');
if (option('--site')) process.env.LAB_WEB_SITE = path.resolve(option('--site'));
if (option('--part-tool')) process.env.LAB_WEB_PART_TOOL = path.resolve(option('--part-tool'));

const { Lab, siteDir, chromiumFlags, chromiumPath } = require(path.join(repo, 'tests', 'web', 'harness'));
const puppeteer = require(path.join(repo, 'tests', 'web', 'node_modules', 'puppeteer-core'));

const runs = brief ? 1 : 9;
const clicks = brief ? 2 : 15;
const goals = { pictureRatio: 1.5, siteBytes: 3 * 1000 * 1000 };

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const m = Math.floor(s.length / 2);
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};

// The floor in a folder of its own, beside its picture.
function floorSite() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lab-web-floor-'));
  fs.copyFileSync(path.join(__dirname, 'floor.html'), path.join(dir, 'index.html'));
  fs.copyFileSync(path.join(repo, 'assets', 'pictures', 'bench.svg'), path.join(dir, 'bench.svg'));
  return dir;
}

// Milliseconds from the start of the navigation to the first frame drawn once `ready` holds.
async function timeToPicture(browser, url, ready) {
  const context = await browser.createBrowserContext();  // nothing cached from an earlier run
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 900, deviceScaleFactor: 1 });
  await page.goto(url, { waitUntil: 'load' });
  const ms = await page.evaluate((readyText) => new Promise((resolve) => {
    const isReady = new Function(`return (${readyText})();`);
    const frame = () => {
      if (!isReady()) { requestAnimationFrame(frame); return; }
      // The frame after the one where everything stood ready has been drawn.
      requestAnimationFrame(() => resolve(performance.now()));
    };
    requestAnimationFrame(frame);
  }), ready.toString());
  await context.close();
  return ms;
}

// The bench is built, its fonts are in and every picture it shows is drawn (pictures kept hidden
// for later, such as the knob's other marks, may still be on their way).
const siteReady = () => document.fonts.status === 'loaded' &&
  document.querySelector('[data-window="bench"] input[aria-label="电流"]') !== null &&
  [...document.images].filter((i) => i.getClientRects().length > 0).every((i) => i.complete && i.naturalWidth > 0);
const floorReady = () => [...document.images].every((i) => i.complete && i.naturalWidth > 0);

// Milliseconds from a press at a point to the frame drawn after the page changed in answer.
async function timeToAnswer(page, point, watched) {
  await page.mouse.move(point.x, point.y);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await page.evaluate((sel) => {
    window.__answer = new Promise((resolve) => {
      addEventListener('pointerdown', (e) => {
        const t0 = e.timeStamp;
        const seen = new MutationObserver(() => {
          seen.disconnect();
          requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now() - t0)));
        });
        seen.observe(document.querySelector(sel), { subtree: true, attributes: true, childList: true, characterData: true });
      }, { capture: true, once: true });
    });
  }, watched);
  await page.mouse.down();
  await page.mouse.up();
  return page.evaluate(() => window.__answer);
}

function siteBytes(dir) {
  let total = 0;
  let wasm = 0;
  const walk = (d) => {
    for (const entry of fs.readdirSync(d, { withFileTypes: true })) {
      const p = path.join(d, entry.name);
      if (entry.isDirectory()) { walk(p); continue; }
      const size = fs.statSync(p).size;
      total += size;
      if (entry.name.endsWith('.wasm')) wasm += size;
      else if (/\.(js|html)$/.test(entry.name)) {
        // A module embedded in a script, as base64.
        const text = fs.readFileSync(p, 'latin1');
        for (const m of text.matchAll(/data:application\/(?:octet-stream|wasm);base64,([A-Za-z0-9+/=]+)/g)) {
          wasm += Math.floor(m[1].length * 3 / 4) - (m[1].endsWith('==') ? 2 : m[1].endsWith('=') ? 1 : 0);
        }
      }
    }
  };
  walk(dir);
  return { total, wasm };
}

async function main() {
  const floorDir = floorSite();
  const siteUrl = pathToFileURL(path.join(siteDir, 'index.html')).href;
  const floorUrl = pathToFileURL(path.join(floorDir, 'index.html')).href;
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'lab-web-bench-'));
  const flags = [...chromiumFlags];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath, headless: true, pipe: true, userDataDir, args: flags });
  try {
    // Opening: site and floor one after the other, the order changing every run.
    const site = []; const floor = []; const ratios = [];
    for (let i = 0; i < runs + 1; ++i) {
      const siteFirst = i % 2 === 0;
      const a = siteFirst ? await timeToPicture(browser, siteUrl, siteReady) : null;
      const f = await timeToPicture(browser, floorUrl, floorReady);
      const s = siteFirst ? a : await timeToPicture(browser, siteUrl, siteReady);
      if (i === 0) continue;  // the first run warms the disk cache
      site.push(s); floor.push(f); ratios.push(s / f);
    }

    // A click's answer: the lamp switch on the bench, the picture on the floor.
    const lab = await Lab.open();
    const lampSwitch = await lab.pointOn('bench', '汞灯开关');
    const siteClicks = [];
    for (let i = 0; i < clicks; ++i) siteClicks.push(await timeToAnswer(lab.page, lampSwitch, '[data-window="bench"]'));
    const problems = lab.problems.slice();
    await lab.close();
    const floorPage = await browser.newPage();
    await floorPage.goto(floorUrl, { waitUntil: 'load' });
    const floorClicks = [];
    for (let i = 0; i < clicks; ++i) floorClicks.push(await timeToAnswer(floorPage, { x: 300, y: 200 }, 'body'));

    const bytes = siteBytes(siteDir);
    const ms = (x) => `${x.toFixed(1)} ms`;
    const mb = (x) => `${(x / 1e6).toFixed(2)} MB`;
    const rows = [
      ['', 'page', 'floor', 'ratio', 'goal'],
      ['open to finished picture', ms(median(site)), ms(median(floor)), median(ratios).toFixed(2), `<= ${goals.pictureRatio}`],
      ['click to answer', ms(median(siteClicks)), ms(median(floorClicks)),
        (median(siteClicks) / median(floorClicks)).toFixed(2), ''],
      ['site, all files', mb(bytes.total), '', '', `< ${mb(goals.siteBytes)}`],
      ['of it the WebAssembly module', mb(bytes.wasm), '', '', ''],
    ];
    const widths = rows[0].map((_, c) => Math.max(...rows.map((r) => r[c].length)));
    console.log(`web page in headless Chromium: ${runs} opening${runs > 1 ? 's' : ''}, ${clicks} clicks, medians${brief ? ' (brief)' : ''}`);
    for (const r of rows) console.log(r.map((cell, c) => (c === 0 ? cell.padEnd(widths[c]) : cell.padStart(widths[c]))).join('  '));
    if (problems.length) console.log(`page errors: ${problems.join('; ')}`);
  } finally {
    await browser.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
    fs.rmSync(floorDir, { recursive: true, force: true });
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
