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

// Every element of an SVG drawing with its attributes and its own text, as the page holds it; the
// file's own title and the page's class for the drawing left out.
function drawingOf(root) {
  return [...root.querySelectorAll('*')].filter((e) => e.localName !== 'title').map((e) => [
    e.localName,
    ...[...e.attributes].filter((a) => a.name !== 'class' && a.name !== 'xmlns').map((a) => `${a.name}=${a.value}`).sort(),
    [...e.childNodes].filter((n) => n.nodeType === 3).map((n) => n.data).join(''),
  ]);
}

// How the PNG, brought down to the chart's own size, differs from the chart as the page shows it
// (a screenshot of it): the share of pixels far apart, over the whole chart and over the band of
// the legend's rows from its box to the chart's right edge, and the dark pixels where the title is.
function pngAgainstChart(place, bytes, shot, far, darkBelow) {
  const root = document.querySelectorAll('[data-window="notebook"] figure svg')[place];
  const width = root.width.baseVal.value;
  const height = root.height.baseVal.value;
  const decode = (b) => createImageBitmap(new Blob([new Uint8Array(b)], { type: 'image/png' }));
  const pixels = (bitmap, w, h) => {
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const g = canvas.getContext('2d');
    g.imageSmoothingQuality = 'high';
    g.drawImage(bitmap, 0, 0, w, h);
    return g;
  };
  return Promise.all([decode(bytes), decode(shot)]).then(([png, seen]) => {
    const a = pixels(png, width, height).getImageData(0, 0, width, height).data;
    const b = pixels(seen, width, height).getImageData(0, 0, width, height).data;
    const legend = root.querySelector('[data-legend] rect').getBBox();
    const band = { left: Math.floor(legend.x), top: Math.floor(legend.y), bottom: Math.ceil(legend.y + legend.height) };
    let apart = 0;
    let legendApart = 0;
    for (let i = 0; i < a.length; i += 4) {
      if ([0, 1, 2].some((c) => Math.abs(a[i + c] - b[i + c]) > far)) {
        apart += 1;
        const x = (i / 4) % width;
        const y = Math.floor(i / 4 / width);
        if (x >= band.left && y >= band.top && y < band.bottom) legendApart += 1;
      }
    }
    const bandPixels = (width - band.left) * (band.bottom - band.top);
    const scale = png.width / width;
    const title = [...root.querySelectorAll('text')].find((t) => t.textContent === root.getAttribute('aria-label')).getBBox();
    const ink = pixels(png, png.width, png.height)
      .getImageData(title.x * scale, title.y * scale, title.width * scale, title.height * scale).data;
    let dark = 0;
    for (let i = 0; i < ink.length; i += 4) {
      if (ink[i] < darkBelow && ink[i + 1] < darkBelow && ink[i + 2] < darkBelow) dark += 1;
    }
    return {
      width: png.width, height: png.height, svgWidth: width, svgHeight: height,
      apart: apart / (width * height), legendApart: legendApart / bandPixels, dark,
    };
  });
}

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

  // A chart's SVG download beside the chart on show (at its place in the window): the file's
  // text, whether it reads back, its title and drawing, and the shown chart's.
  async chartSvg(place, label) {
    const text = (await this.download(label)).toString('utf8');
    await this.page.evaluate(`window.testDrawingOf = ${drawingOf}`);
    return {
      text,
      ...await this.page.evaluate((at, fileText) => {
        const file = new DOMParser().parseFromString(fileText, 'image/svg+xml');
        const shown = document.querySelectorAll('[data-window="notebook"] figure svg')[at];
        return {
          parsed: !file.querySelector('parsererror'),
          title: file.documentElement.querySelector('title')?.textContent,
          drawing: JSON.stringify(window.testDrawingOf(file.documentElement)),
          shownTitle: shown.getAttribute('aria-label'),
          shownDrawing: JSON.stringify(window.testDrawingOf(shown)),
        };
      }, place, text),
    };
  }

  // A chart's legend as the page shows it (at its place in the window): the chart's viewBox, the
  // legend's box, where its sample lines begin, and each entry's words with the box their text
  // takes, in the chart's units.
  legend(place) {
    return this.page.evaluate((selector, at) => {
      const root = document.querySelectorAll(`${selector} figure svg`)[at];
      const rect = (r) => ({ x: r.x, y: r.y, width: r.width, height: r.height });
      const legend = root.querySelector('[data-legend]');
      return {
        view: rect(root.viewBox.baseVal),
        box: legend && rect(legend.querySelector('rect').getBBox()),
        samplesFrom: legend && Math.min(...[...legend.querySelectorAll('line')].map((l) => l.x1.baseVal.value)),
        entries: legend
          ? [...legend.querySelectorAll('text')].map((t) => ({ name: t.textContent, text: rect(t.getBBox()) }))
          : [],
      };
    }, notebook, place);
  }

  // A chart's PNG download beside the chart on show: its bytes, its size and the chart's, the
  // share of its pixels far from the chart's, and its dark pixels where the chart has its title.
  async chartPng(place, label, far, darkBelow) {
    const bytes = await this.download(label);
    const shown = (await this.page.$$(`${notebook} figure svg`))[place];
    const shot = await shown.screenshot({ type: 'png' });
    return { bytes, ...await this.page.evaluate(pngAgainstChart, place, [...bytes], [...shot], far, darkBelow) };
  }

  // The page as a screen reader meets it: each node of the browser's accessibility tree that is
  // not ignored, by its role, name and description (spaces left out).
  async axNodes() {
    await this.lab.settled();
    const cdp = await this.page.createCDPSession();
    try {
      const { nodes } = await cdp.send('Accessibility.getFullAXTree');
      const squeeze = (v) => ((v && v.value) || '').replace(/\s+/g, '');
      return nodes.filter((n) => !n.ignored).map((n) => ({
        role: n.role && n.role.value, name: squeeze(n.name), description: squeeze(n.description),
      }));
    } finally {
      await cdp.detach();
    }
  }

  // The names of the page's databases in the browser.
  databases() {
    return this.page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));
  }
}

module.exports = { NotebookPage, notebook, databaseName };
