// Drives the web page in headless Chromium the way a student does: pointer events at the points
// the core's own part table gives, keys, and the readouts as the page shows them. Every wait is
// for a state of the page, never for a stretch of time.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const puppeteer = require('puppeteer-core');

const repo = path.resolve(__dirname, '..', '..');

// Where things are, overridable from the build (ctest passes the build's own).
const chromiumPath = process.env.LAB_CHROMIUM || '/usr/bin/chromium';
const siteDir = process.env.LAB_WEB_SITE || path.join(repo, 'build-web', 'site');
const defaultPartTool = path.join(repo, 'build-web', 'tests', 'web', 'web_part_table.js');

// Chromium on a machine with a closed network and shared with other jobs: nothing in the
// background, no GPU, a profile of its own.
const chromiumFlags = [
  '--headless',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// The longest any one state may take to arrive before the test says what it saw instead. Only a
// failing test ever waits this long.
const stateTimeout = Number(process.env.LAB_WEB_STATE_TIMEOUT_MS || 30000);

const bench = '[data-window="bench"]';
const filterBox = '[data-window="filter-box"]';
const reminder = '[data-window="reminder"]';

// Debian's chromium, headless, keeping its profile in the folder given.
function launchChromium(userDataDir, viewport) {
  const args = [...chromiumFlags];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    pipe: true,  // no port: the browser talks over its standard pipes
    userDataDir,
    args,
    defaultViewport: viewport || { width: 1280, height: 900, deviceScaleFactor: 1 },
  });
}

// The parts of each window from the core (tests/web/part_table.cpp): the tool's output, or a
// file holding it.
function readPartTable() {
  if (process.env.LAB_WEB_PART_TABLE) {
    return JSON.parse(fs.readFileSync(process.env.LAB_WEB_PART_TABLE, 'utf8'));
  }
  const tool = process.env.LAB_WEB_PART_TOOL || defaultPartTool;
  assert.ok(fs.existsSync(tool), `no part table program at ${tool} (LAB_WEB_PART_TOOL)`);
  const text = tool.endsWith('.js')
    ? execFileSync(process.execPath, [tool], { encoding: 'utf8' })
    : execFileSync(tool, [], { encoding: 'utf8' });
  return JSON.parse(text);
}

function readGuide() {
  return JSON.parse(fs.readFileSync(path.join(repo, 'tests', 'steps', 'guide.json'), 'utf8'));
}

// Records what the live regions say, each change once, from the page's first script on.
function recordAnnouncements() {
  window.__labHeard = [];
  const seen = new Map();
  const listen = () => {
    for (const region of document.querySelectorAll('[aria-live="polite"]')) {
      if (seen.has(region)) continue;
      seen.set(region, '');
      new MutationObserver(() => {
        const text = region.textContent.trim();
        if (text !== '' && text !== seen.get(region)) window.__labHeard.push(text);
        seen.set(region, text);
      }).observe(region, { childList: true, characterData: true, subtree: true });
    }
  };
  new MutationObserver(listen).observe(document, { childList: true, subtree: true });
  document.addEventListener('DOMContentLoaded', listen);
}

// The page calls both reminders "reminder"; the part table tells them apart.
function pageWindow(window) {
  return window === 'bench' || window === 'filter-box' ? window : 'reminder';
}

class Lab {
  constructor(browser, page, userDataDir, parts) {
    this.browser = browser;
    this.page = page;
    this.userDataDir = userDataDir;
    this.parts = parts;
    this.problems = [];
    this.problemsBefore = 0;
    page.on('pageerror', (e) => this.problems.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      if (m.type() === 'error') this.problems.push(`console error: ${m.text()}`);
    });
    page.on('requestfailed', (r) =>
      this.problems.push(`request failed: ${r.url()} ${r.failure() && r.failure().errorText}`));
  }

  // A browser of its own with the site opened from its folder, once the bench stands ready.
  static async open({ site = siteDir, file = 'index.html', viewport } = {}) {
    const parts = readPartTable();
    const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'lab-web-'));
    const browser = await launchChromium(userDataDir, viewport);
    const page = await browser.newPage();
    const lab = new Lab(browser, page, userDataDir, parts);
    await page.evaluateOnNewDocument(recordAnnouncements);
    await page.goto(pathToFileURL(path.join(site, file)).href, { waitUntil: 'load' });
    await lab.ready();
    return lab;
  }

  // A second tab of the same page in the browser of `first`, sharing its profile; closing the
  // tab leaves the browser to `first`.
  static async openTab(first) {
    const page = await first.browser.newPage();
    const lab = new Lab(first.browser, page, first.userDataDir, first.parts);
    await page.evaluateOnNewDocument(recordAnnouncements);
    await page.goto(first.page.url(), { waitUntil: 'load' });
    await lab.ready();
    return lab;
  }

  // The bench is built, its pictures and fonts are in and its readouts exist.
  async ready() {
    await this.page.waitForSelector(`${bench} input[aria-label="电流"]`, { timeout: stateTimeout });
    await this.page.waitForFunction(
      () => document.fonts.status === 'loaded' && [...document.images].every((i) => i.complete),
      { timeout: stateTimeout });
  }

  // The page opened afresh: a new laboratory, as when the student reloads it.
  async reload() {
    this.problemsBefore = this.problems.length;
    await this.page.reload({ waitUntil: 'load' });
    await this.ready();
  }

  async close() {
    await this.browser.close();
    fs.rmSync(this.userDataDir, { recursive: true, force: true });
  }

  // No page error, no console error and no missing file, from the start (or the last reload) to
  // now.
  assertClean() {
    assert.deepEqual(this.problems.slice(this.problemsBefore), [], 'the page reported errors');
  }

  // --- windows -----------------------------------------------------------------------------

  async shown(selector) {
    return this.page.evaluate((sel) => {
      return [...document.querySelectorAll(sel)].filter((e) => {
        const r = e.getBoundingClientRect();
        const style = getComputedStyle(e);
        return r.width > 0 && r.height > 0 && style.visibility !== 'hidden' && style.display !== 'none';
      }).length;
    }, selector);
  }

  // The reminders showing, by their text.
  async reminders() {
    return this.page.evaluate((sel) => [...document.querySelectorAll(sel)]
      .filter((e) => e.getBoundingClientRect().width > 0)
      .map((e) => e.innerText.replace(/\s+/g, '')), reminder);
  }

  // A window's client area in CSS pixels: the bench's element itself; for another window, the
  // element inside it that has the client area's size at zoom 100%.
  async clientOrigin(window) {
    const table = this.parts.windows[window];
    const selector = `[data-window="${pageWindow(window)}"]`;
    const found = await this.page.evaluate((sel, w, h, isBench) => {
      const root = [...document.querySelectorAll(sel)].find((e) => e.getBoundingClientRect().width > 0);
      if (!root) return null;
      if (isBench) {
        const r = root.getBoundingClientRect();
        return { x: r.left, y: r.top };
      }
      for (const e of [root, ...root.querySelectorAll('*')]) {
        const r = e.getBoundingClientRect();
        if (Math.abs(r.width - w) < 1 && Math.abs(r.height - h) < 1) return { x: r.left, y: r.top };
      }
      return null;
    }, selector, table.width / this.parts.twipsPerPixel, table.height / this.parts.twipsPerPixel,
    window === 'bench');
    assert.ok(found, `the ${window} window is not showing`);
    return found;
  }

  // The middle of a window's title, in its title bar above the client area.
  async titleBarPoint(window) {
    const origin = await this.clientOrigin(window);
    const title = this.parts.windows[window].title.trim();
    const found = await this.page.evaluate((sel, text, originY) => {
      const root = [...document.querySelectorAll(sel)].find((e) => e.getBoundingClientRect().width > 0);
      if (!root) return null;
      const scope = root.parentElement || root;
      for (const e of scope.querySelectorAll('*')) {
        const r = e.getBoundingClientRect();
        if (e.children.length === 0 && e.textContent.trim() === text && r.width > 0 && r.bottom <= originY + 1) {
          return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
        }
      }
      return null;
    }, `[data-window="${pageWindow(window)}"]`, title, origin.y);
    assert.ok(found, `the ${window} window has a title bar with "${title}" above its client area`);
    return found;
  }

  // Drags a window by its title bar.
  async dragTitleBar(window, dx, dy) {
    const from = await this.titleBarPoint(window);
    await this.page.mouse.move(from.x, from.y);
    await this.page.mouse.down();
    await this.page.mouse.move(from.x + dx / 2, from.y + dy / 2);
    await this.page.mouse.move(from.x + dx, from.y + dy);
    await this.page.mouse.up();
  }

  // What the bench shows: for each of its nodes whether it is seen, with its text and picture,
  // leaving out the live regions (they only tell).
  async benchPicture() {
    return this.page.$eval(bench, (root) => [...root.querySelectorAll('*')]
      .filter((e) => !e.closest('[aria-live]'))
      .map((e) => {
        const r = e.getBoundingClientRect();
        const style = getComputedStyle(e);
        const seen = r.width > 0 && r.height > 0 && style.visibility !== 'hidden' && style.display !== 'none';
        return `${seen ? '+' : '-'} ${e.tagName} ${e.getAttribute('src') || ''} ${e.children.length ? '' : e.textContent}`;
      }));
  }

  part(window, name) {
    const table = this.parts.windows[window];
    assert.ok(table, `no window ${window} in the part table`);
    const part = table.parts.find((p) => p.name === name);
    assert.ok(part, `no part ${name} in the ${window} window`);
    return part;
  }

  // The middle of a part, in the page's CSS pixels.
  async pointOn(window, name) {
    const origin = await this.clientOrigin(window);
    const [left, top, width, height] = this.part(window, name).rect;
    const t = this.parts.twipsPerPixel;
    return { x: origin.x + (left + width / 2) / t, y: origin.y + (top + height / 2) / t };
  }

  // Two frames drawn: whatever the last event changed has been laid out, painted and passed on
  // to the browser's accessibility tree.
  async settled() {
    await this.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  }

  // --- the mouse ---------------------------------------------------------------------------

  async pressAt(point, button = 'left') {
    await this.page.mouse.move(point.x, point.y);
    await this.page.mouse.down({ button });
    await this.page.mouse.up({ button });
  }

  // A click with the left button (or a press of the right one) on a part of a window.
  async click(window, name, button = 'left') {
    await this.pressAt(await this.pointOn(window, name), button);
  }

  // --- the keyboard ------------------------------------------------------------------------

  // The accessible name of the element that has the focus, and the window it is in.
  async focused() {
    return this.page.evaluate(() => {
      const e = document.activeElement;
      if (!e || e === document.body) return null;
      const labelled = (e.getAttribute('aria-labelledby') || '').split(/\s+/).filter(Boolean)
        .map((id) => document.getElementById(id)).filter(Boolean).map((n) => n.textContent).join(' ');
      const name = (e.getAttribute('aria-label') || labelled || e.textContent || '').replace(/\s+/g, ' ').trim();
      const win = e.closest('[data-window]');
      return { name, window: win ? win.getAttribute('data-window') : null };
    });
  }

  // Tab until the part has the focus, then the key.
  async keyOn(window, name, key) {
    const want = { name, window: pageWindow(window) };
    let total = 0;
    for (const w of Object.values(this.parts.windows)) total += w.parts.length;
    let now = await this.focused();
    for (let i = 0; i <= total + 2 && !(now && now.name === name && now.window === want.window); ++i) {
      await this.page.keyboard.press('Tab');
      now = await this.focused();
    }
    assert.deepEqual(now, want, `Tab never reaches ${name}`);
    await this.page.keyboard.press(key);
  }

  // --- what the bench shows ----------------------------------------------------------------

  async readout(name) {
    return this.page.$eval(`${bench} input[aria-label="${name}"]`, (e) => e.value);
  }

  // Waits until a readout shows a text (after the next refresh), and fails with what it shows.
  async waitForReadout(name, text) {
    try {
      await this.page.waitForFunction(
        (sel, want) => { const e = document.querySelector(sel); return e && e.value === want; },
        { timeout: stateTimeout }, `${bench} input[aria-label="${name}"]`, text);
    } catch (e) {
      assert.equal(await this.readout(name), text, `the ${name} readout`);
    }
  }

  // Waits until a readout shows something else than it does now.
  async waitForReadoutChange(name, from) {
    await this.page.waitForFunction(
      (sel, was) => { const e = document.querySelector(sel); return e && e.value !== was; },
      { timeout: stateTimeout }, `${bench} input[aria-label="${name}"]`, from);
    return this.readout(name);
  }

  // A part's description as the page gives it to a screen reader: its aria-description, the text
  // it is described by, or a slider's value text.
  async description(window, name) {
    return this.page.evaluate((sel, want) => {
      const root = [...document.querySelectorAll(sel)].find((e) => e.getBoundingClientRect().width > 0);
      if (!root) return null;
      const nameOf = (e) => (e.getAttribute('aria-label') || e.textContent || '').replace(/\s+/g, ' ').trim();
      const e = [...root.querySelectorAll('[role], [tabindex], input')].find((n) => nameOf(n) === want);
      if (!e) return null;
      const by = (e.getAttribute('aria-describedby') || '').split(/\s+/).filter(Boolean)
        .map((id) => document.getElementById(id)).filter(Boolean).map((n) => n.textContent).join(' ');
      return e.getAttribute('aria-description') || by || e.getAttribute('aria-valuetext') || '';
    }, `[data-window="${pageWindow(window)}"]`, name);
  }

  // A knob as the page shows it, a slider or (without stops) a spin button: its role, value,
  // range and the description.
  async slider(name) {
    return this.page.evaluate((sel, want) => {
      const e = [...document.querySelectorAll(sel)].find((n) =>
        (n.getAttribute('aria-label') || n.textContent || '').replace(/\s+/g, ' ').trim() === want);
      if (!e) return null;
      const number = (a) => (e.hasAttribute(a) ? Number(e.getAttribute(a)) : null);
      return {
        role: e.getAttribute('role'), now: number('aria-valuenow'), min: number('aria-valuemin'),
        max: number('aria-valuemax'), text: e.getAttribute('aria-valuetext'),
      };
    }, `${bench} :is([role="slider"], [role="spinbutton"])`, name);
  }

  // The multiplier knob's mark (0 while its close-up is closed).
  async knobMark() {
    const knob = await this.slider('电流倍率旋钮');
    return knob && knob.now !== null ? knob.now : 0;
  }

  // Everything the live regions said so far.
  async heard() {
    return this.page.evaluate(() => window.__labHeard.slice());
  }
}

module.exports = { Lab, launchChromium, readGuide, bench, filterBox, reminder, repo, stateTimeout, chromiumFlags, chromiumPath, siteDir };
