// What a page opened from its folder may keep in Debian's Chromium, for a notebook in the page:
// a record in IndexedDB after a reload and after the browser is closed and started again on the
// same profile; and a Web Lock that a second tab of the same page cannot take while the first
// holds it. The page is a small one of this test's own, opened from file:// as the bench is.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { after, before, describe, test } = require('node:test');
const { launchChromium, stateTimeout } = require('./harness');

const probeUrl = pathToFileURL(path.join(__dirname, 'storage_probe.html')).href;
const lockName = 'notebook';
// A notebook's worth of readings: what is read back must be this, field for field.
const kept = {
  started: '2026-12-13 10:00',
  readings: [{ filter: '365 nm', volts: -1.766, amperes: 0 }, { filter: '405 nm', volts: -1.43, amperes: 1e-13 }],
};

// A tab on the probe page that notes every page error and console error.
async function openProbe(browser, problems, url = probeUrl) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console error: ${m.text()}`); });
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

const readBack = (page) => page.evaluate(() => window.probe.read('readings'));

describe('what a page opened from its folder keeps', () => {
  let userDataDir;
  let browser;
  const problems = [];
  before(async () => {
    userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'lab-web-storage-'));
    browser = await launchChromium(userDataDir);
  });
  after(async () => {
    if (browser) await browser.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  });

  test('the page is a secure context of the file origin', async () => {
    const page = await openProbe(browser, problems);
    const where = await page.evaluate(() => ({ protocol: location.protocol, secure: isSecureContext }));
    assert.deepEqual(where, { protocol: 'file:', secure: true });
    await page.close();
    assert.deepEqual(problems, []);
  });

  test('IndexedDB keeps a record after a reload and after the browser starts again', async () => {
    let page = await openProbe(browser, problems);
    assert.equal(await readBack(page), null, 'a fresh profile holds nothing');
    await page.evaluate((value) => window.probe.write('readings', value), kept);
    assert.deepEqual(await readBack(page), kept, 'read back at once');

    await page.reload({ waitUntil: 'load' });
    assert.deepEqual(await readBack(page), kept, 'read back after a reload');

    await browser.close();
    browser = await launchChromium(userDataDir);
    page = await openProbe(browser, problems);
    assert.deepEqual(await readBack(page), kept, 'read back after the browser closed and started again');
    await page.close();
    assert.deepEqual(problems, []);
  });

  test('a second tab cannot take the Web Lock the first tab holds', async () => {
    const first = await openProbe(browser, problems);
    const second = await openProbe(browser, problems);
    const hasLocks = (page) => page.evaluate(() => typeof navigator.locks === 'object' && navigator.locks !== null &&
      typeof navigator.locks.request === 'function');
    assert.deepEqual([await hasLocks(first), await hasLocks(second)], [true, true], 'navigator.locks in both tabs');

    assert.equal(await first.evaluate((name) => window.probe.hold(name), lockName), true, 'the first tab holds it');
    assert.equal(await second.evaluate((name) => window.probe.free(name), lockName), false,
      'ifAvailable gives the second tab no lock while the first holds it');
    assert.equal(await second.evaluate(() => window.probe.free('another lock')), true,
      'a lock nobody holds is the second tab\'s at once');
    // The first tab lets go: the lock is the second tab's.
    await first.evaluate(() => window.probe.release());
    assert.equal(await second.evaluate((name) => window.probe.free(name), lockName), true,
      'the lock is free once the first tab lets go');

    // The first tab holds it again and goes away: its lock goes with it.
    await first.evaluate((name) => window.probe.hold(name), lockName);
    assert.equal(await second.evaluate((name) => window.probe.free(name), lockName), false);
    await first.close();
    // The browser lets the lock go once the closed tab's page is gone, a moment after the close.
    await second.waitForFunction((name) => window.probe.free(name), { polling: 50, timeout: stateTimeout }, lockName);
    await second.close();
    assert.deepEqual(problems, []);
  });

  // Every page opened from a folder is of the one file origin: a copy of the site in another
  // folder reads the same database and waits on the same lock.
  test('a page opened from another folder shares the store and the lock', async () => {
    const elsewhere = fs.mkdtempSync(path.join(os.tmpdir(), 'lab-web-elsewhere-'));
    try {
      fs.copyFileSync(path.join(__dirname, 'storage_probe.html'), path.join(elsewhere, 'copy.html'));
      const here = await openProbe(browser, problems);
      const there = await openProbe(browser, problems, pathToFileURL(path.join(elsewhere, 'copy.html')).href);
      await here.evaluate((value) => window.probe.write('from another folder', value), kept);
      assert.deepEqual(await there.evaluate(() => window.probe.read('from another folder')), kept);
      await here.evaluate((name) => window.probe.hold(name), lockName);
      assert.equal(await there.evaluate((name) => window.probe.free(name), lockName), false);
      await here.evaluate(() => window.probe.release());
      await here.close();
      await there.close();
    } finally {
      fs.rmSync(elsewhere, { recursive: true, force: true });
    }
    assert.deepEqual(problems, []);
  });
});
