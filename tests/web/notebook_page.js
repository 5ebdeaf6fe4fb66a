// The lab notebook's window on the page, as a test meets it: opened by its button or Ctrl+L, its
// table, results and message line read from the DOM, its buttons pressed, and its downloads
// caught in a folder of the test's own.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { stateTimeout } = require('./harness');

const notebook = '[data-window="notebook"]';
// The browser's database of the notebook, by the name the page gives it.
const databaseName = 'photoelectric-lab-notebook';

class NotebookPage {
  constructor(lab) {
    this.lab = lab;
    this.page = lab.page;
  }

  async openByKey() {
    await this.page.keyboard.down('Control');
    await this.page.keyboard.press('l');
    await this.page.keyboard.up('Control');
    await this.ready();
  }

  async openByButton() {
    await this.page.click('.notebook-opener');
    await this.ready();
  }

  // The window is on show and has asked the laboratory what the notebook holds.
  async ready() {
    await this.page.waitForSelector(`${notebook} select option`, { timeout: stateTimeout });
  }

  // Everything the window shows, as text.
  read() {
    return this.page.evaluate((selector) => {
      const client = document.querySelector(selector);
      const texts = (nodes) => [...nodes].map((n) => n.textContent);
      const frame = client.closest('.window');
      const message = client.querySelector('.notebook-message');
      return {
        title: frame.querySelector('.titlebar .title').textContent,
        runs: texts(client.querySelectorAll('select option')),
        shownRun: client.querySelector('select').selectedIndex,
        autoRecord: client.querySelector('input[type="checkbox"]').checked,
        headers: texts(client.querySelectorAll('.run-table thead th')),
        rows: [...client.querySelectorAll('.run-table tbody tr')].map((tr) => texts(tr.querySelectorAll('td'))),
        results: [...client.querySelectorAll('.results tbody tr')].map((tr) => texts(tr.children)),
        message: message.hidden ? '' : message.textContent,
        disabled: [...client.querySelectorAll('button')].filter((b) => b.disabled).map((b) => b.textContent),
        charts: [...client.querySelectorAll('figure')].map((f) => ({
          name: f.querySelector('svg').getAttribute('aria-label'),
          series: [...f.querySelectorAll('[data-series]')].map((g) => ({
            name: g.dataset.series, markers: g.querySelectorAll('circle, rect').length,
          })),
          lines: f.querySelectorAll('[data-line]').length,
          words: f.querySelector('.chart-words').textContent,
        })),
      };
    }, notebook);
  }

  // One of the window's buttons by its text.
  async press(label) {
    const handle = await this.page.evaluateHandle((selector, text) =>
      [...document.querySelectorAll(`${selector} button`)].find((b) => b.textContent === text), notebook, label);
    const button = handle.asElement();
    assert.ok(button, `no button ${label} in the notebook`);
    await button.click();
    await this.lab.settled();
  }

  async tickRow(index) {
    await this.page.click(`${notebook} .run-table tbody tr:nth-child(${index + 1}) input[type="checkbox"]`);
  }

  // A file given to the window's file chooser.
  async importFile(file) {
    const chooser = await this.page.$(`${notebook} input[type="file"]`);
    await chooser.uploadFile(file);
  }

  // What the window shows once it satisfies `wanted`; the test fails with what it showed instead.
  async waitFor(wanted, what) {
    const until = Date.now() + stateTimeout;
    let now = await this.read();
    while (!wanted(now)) {
      assert.ok(Date.now() < until, `the notebook never showed ${what}: ${JSON.stringify(now)}`);
      await this.lab.settled();
      now = await this.read();
    }
    return now;
  }

  // The bytes of what pressing the button downloads.
  async download(label) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lab-web-download-'));
    const session = await this.lab.browser.target().createCDPSession();
    try {
      await session.send('Browser.setDownloadBehavior',
        { behavior: 'allowAndName', downloadPath: folder, eventsEnabled: true });
      const done = new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error(`no download from ${label}`)), stateTimeout);
        session.on('Browser.downloadProgress', (e) => {
          if (e.state === 'completed') {
            clearTimeout(timer);
            resolve(e.guid);
          } else if (e.state === 'canceled') {
            clearTimeout(timer);
            reject(new Error(`the download from ${label} was cancelled`));
          }
        });
      });
      await this.press(label);
      return fs.readFileSync(path.join(folder, await done));
    } finally {
      await session.detach();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }

  // The names of the page's databases in the browser.
  databases() {
    return this.page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));
  }
}

module.exports = { NotebookPage, notebook, databaseName };
