// The lab notebook on the page: nothing kept before its first opening; a notebook file imported
// and exported back byte for byte; the CSV the desktop writes for the same readings; rows copied
// as the desktop copies them; a bad file refused in one line; a reload that keeps the readings; a
// second tab that only looks; emptying the notebook after asking; storage refused, and the
// readings kept in the page.
'use strict';

// The desktop's CSV below was written with the clock at UTC: the browser's clock is set so too.
process.env.TZ = 'UTC';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const { Lab, readGuide } = require('./harness');
const { Mouse, Student } = require('./student');
const { NotebookPage, databaseName } = require('./notebook_page');

const fixtures = path.join(__dirname, 'fixtures');
// A calibrate reading and a dark current in one run, as the desktop's notebook file has them, and
// the CSV the desktop's export writes for that run (its notebook test checks the same bytes).
const twoReadings = path.join(fixtures, 'two_readings.labnotebook');
const twoReadingsCsv = fs.readFileSync(path.join(fixtures, 'two_readings.csv'));
const newerNotebook = path.join(fixtures, 'newer.labnotebook');
const byteOrderMark = 3;
const csvHeaders = twoReadingsCsv.toString('utf8').slice(1).split('\r\n')[0].split(',');
// What the desktop puts on the clipboard for each row of that run: its CSV line's fields (none of
// them holds a comma) unquoted, a tab between them, a line feed after each.
const copiedLines = twoReadingsCsv.toString('utf8').split('\r\n').slice(1, -1)
  .map((line) => line.replace(/"/g, '').split(',').join('\t') + '\n');

const nothingToRecord = '没有记录：测试仪没有打开，或读数窗显示的不是数字。';
const oneLine = (text) => text !== '' && !text.includes('\n');

describe('the notebook on the page', () => {
  let lab;
  let book;
  before(async () => {
    lab = await Lab.open();
    book = new NotebookPage(lab);
  });
  after(async () => {
    if (lab) await lab.close();
  });

  test('nothing is kept before the first opening; then an empty notebook with the desktop\'s columns', async () => {
    assert.ok(!(await book.databases()).includes(databaseName), 'a database before the notebook was opened');
    await book.openByButton();
    const shown = await book.read();
    assert.equal(shown.title, '实验记录');
    assert.deepEqual(shown.runs, ['还没有读数']);
    assert.deepEqual(shown.headers, csvHeaders, 'the table\'s column headers');
    assert.deepEqual(shown.rows, []);
    assert.deepEqual(shown.results.map((r) => r[0]), ['大光阑', '小光阑']);
    assert.equal(shown.autoRecord, true);
    // Beside the bench: a click on the bench never lands on the notebook.
    const overlap = await lab.page.evaluate(() => {
      const a = document.querySelector('[data-window="bench"]').closest('.window').getBoundingClientRect();
      const b = document.querySelector('[data-window="notebook"]').closest('.window').getBoundingClientRect();
      return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    });
    assert.equal(overlap, false, 'the notebook lies over the bench');
    assert.deepEqual(shown.charts.map((c) => [c.name, c.series.length, c.lines]),
      [['伏安特性', 0, 0], ['截止电压与频率', 0, 0]], 'both charts, empty');

    // With the tester off the readouts are dark: nothing to write down, and the window says so.
    await book.press('记录');
    assert.deepEqual((await book.read()).rows, []);
    assert.equal((await book.read()).message, nothingToRecord);
    lab.assertClean();
  });

  test('a desktop notebook file goes in and comes out unchanged; its CSV is the desktop\'s to the byte', async () => {
    await book.importFile(twoReadings);
    const shown = await book.waitFor((s) => s.rows.length === 2, 'the imported readings');
    assert.equal(shown.runs.length, 1);
    assert.match(shown.runs[0], /^第 1 次  2025-12-06 05:46 开始（2 条）$/);
    assert.deepEqual(shown.rows.map((r) => [r[0], r[3], r[6], r[8]]),
      [['05:46:40', '', '-99.3', '校准'], ['05:46:40', '×10⁻⁷', '-0.17', '暗电流']]);
    assert.equal(shown.message, '', 'a good import clears the line');

    assert.deepEqual(await book.download('导出实验记录'), fs.readFileSync(twoReadings));
    const csv = await book.download('导出表格 (CSV)');
    assert.deepEqual(csv.subarray(0, byteOrderMark), twoReadingsCsv.subarray(0, byteOrderMark), 'the byte-order mark');
    assert.deepEqual(csv, twoReadingsCsv);
    lab.assertClean();
  });

  // Ticked rows copied by the key or the button: the desktop's text of each, in the table's order.
  const copies = [
    { name: 'Ctrl+C, the second row', rows: [1], by: 'key' },
    { name: '复制所选, both rows ticked last first', rows: [1, 0], by: '复制所选' },
  ];
  for (const c of copies) {
    test(`copying rows: ${c.name}`, async () => {
      await lab.browser.defaultBrowserContext().overridePermissions(lab.page.url(), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      await lab.page.evaluate(() => navigator.clipboard.writeText('before'));
      for (const row of c.rows) await book.tickRow(row);
      if (c.by === 'key') {
        await lab.page.keyboard.down('Control');
        await lab.page.keyboard.press('c');
        await lab.page.keyboard.up('Control');
      } else {
        await book.press(c.by);
      }
      const copied = await lab.page.evaluate(() => navigator.clipboard.readText());
      assert.equal(copied, [...c.rows].sort().map((r) => copiedLines[r]).join(''));
      for (const row of c.rows) await book.tickRow(row);  // ticked off again
      assert.equal((await book.read()).rows.length, 2, 'copying leaves the rows');
      lab.assertClean();
    });
  }

  // What a screen reader finds in the window, each control named as its text on the screen.
  const controls = [
    ...['新实验', '记录', '删除所选', '复制所选', '清空…', '导出表格(CSV)', '导出实验记录', '导入实验记录…',
      '伏安特性图(SVG)', '伏安特性图(PNG)', '截止电压–频率图(SVG)', '截止电压–频率图(PNG)'].map((name) => ['button', name]),
    ['checkbox', '自动记录'], ['checkbox', '选择第1行'], ['checkbox', '选择第2行'], ['combobox', '实验'],
    ['image', '伏安特性'], ['image', '截止电压与频率'], ['region', '实验记录'], ['table', '读数'], ['table', '结果'],
  ];
  test('a screen reader finds every control named, and the question before emptying as a dialog', async () => {
    const tree = await book.axNodes();
    const missing = controls.filter(([role, name]) => !tree.some((n) => n.role === role && n.name === name));
    assert.deepEqual(missing, [], 'controls a screen reader does not find');
    await book.press('清空…');
    const dialogs = (await book.axNodes()).filter((n) => n.role === 'dialog');
    await lab.page.keyboard.press('Escape');
    assert.deepEqual(dialogs, [{ role: 'dialog', name: '清空实验记录', description: '删除全部1次实验的2条读数？删除后无法恢复。' }]);
    assert.equal((await book.read()).rows.length, 2);
    lab.assertClean();
  });

  test('a notebook from a newer program is refused in one line and the readings stay', async () => {
    await book.importFile(newerNotebook);
    const shown = await book.waitFor((s) => s.message !== '', 'a line about the file');
    assert.ok(oneLine(shown.message), shown.message);
    assert.match(shown.message, /^无法导入实验记录/);
    assert.equal(shown.rows.length, 2);
    lab.assertClean();
  });

  test('deleting a row and switching automatic recording off last through a reload', async () => {
    await book.tickRow(0);
    await book.press('删除所选');
    let shown = await book.read();
    assert.deepEqual(shown.rows.map((r) => r[8]), ['暗电流'], 'the ticked row goes, the other stays');
    await lab.page.click('[data-window="notebook"] label input[type="checkbox"]');
    await book.waitFor((s) => !s.autoRecord, 'automatic recording off');
    // The first change was written before it is read back: the page writes after each change.
    await lab.page.evaluate(() => window.labPage.notebookStore.flushed());

    await lab.reload();
    await book.openByKey();
    shown = await book.waitFor((s) => s.rows.length === 1, 'the reading kept');
    assert.deepEqual(shown.rows.map((r) => r[8]), ['暗电流']);
    assert.equal(shown.autoRecord, false);
    assert.equal(shown.title, '实验记录');
    assert.ok(!(await lab.heard()).some((said) => said.startsWith('已记录')), 'a kept reading is not new');
    lab.assertClean();
  });

  test('a second tab of the page opens the notebook read-only and says so in one line', async () => {
    const second = await Lab.openTab(lab);
    try {
      const other = new NotebookPage(second);
      await other.openByKey();
      const shown = await other.read();
      assert.equal(shown.title, '实验记录（只读）');
      assert.ok(oneLine(shown.message), shown.message);
      assert.match(shown.message, /另一个标签页/);
      assert.deepEqual(shown.rows.map((r) => r[8]), ['暗电流'], 'what the first tab kept');
      for (const b of ['新实验', '记录', '删除所选', '清空…', '导入实验记录…']) {
        assert.ok(shown.disabled.includes(b), `${b} is disabled`);
      }
      second.assertClean();
    } finally {
      await second.page.close();
    }
    // The first tab still writes: a new run.
    await book.press('新实验');
    const shown = await book.read();
    assert.equal(shown.runs.length, 2);
    assert.equal(shown.shownRun, 1);
    assert.deepEqual(shown.rows, []);
  });

  test('emptying the notebook asks first: Escape keeps everything, "清空" empties it for good', async () => {
    const question = () => lab.page.evaluate((selector) => {
      const dialog = document.querySelector(`${selector} dialog`);
      return {
        open: dialog.open,
        title: dialog.querySelector('h2').textContent,
        text: dialog.querySelector('p').textContent,
        focused: document.activeElement.textContent,
      };
    }, '[data-window="notebook"]');
    await book.press('清空…');
    assert.deepEqual(await question(), {
      open: true, title: '清空实验记录', text: '删除全部 2 次实验的 1 条读数？删除后无法恢复。', focused: '取消',
    });
    await lab.page.keyboard.press('Escape');
    await lab.settled();
    assert.equal((await question()).open, false);
    assert.equal((await book.read()).runs.length, 2, 'Escape keeps the runs');

    await book.press('清空…');
    await book.press('清空');
    const shown = await book.waitFor((s) => s.runs[0] === '还没有读数', 'an empty notebook');
    assert.deepEqual([shown.runs, shown.rows], [['还没有读数'], []]);
    await lab.page.evaluate(() => window.labPage.notebookStore.flushed());
    await lab.reload();
    await book.openByKey();
    assert.deepEqual((await book.read()).runs, ['还没有读数'], 'still empty after a reload');
    lab.assertClean();
  });
});

describe('two tabs of the page', () => {
  test('the read-only tab follows each change the first writes, and writes once that tab is closed', async () => {
    const first = await Lab.open();
    let second = null;
    try {
      const writer = new NotebookPage(first);
      await writer.openByKey();
      second = await Lab.openTab(first);
      const reader = new NotebookPage(second);
      await reader.openByKey();
      assert.equal((await reader.read()).title, '实验记录（只读）');

      // Each change of the first tab, as the second then shows it.
      const changes = [
        { name: 'a notebook imported', act: () => writer.importFile(twoReadings), kinds: ['校准', '暗电流'] },
        { name: 'a row deleted', act: async () => { await writer.tickRow(1); await writer.press('删除所选'); }, kinds: ['校准'] },
        { name: 'a new run', act: () => writer.press('新实验'), kinds: [], runs: 2 },
      ];
      for (const c of changes) {
        const done = (x) => x.runs.length === (c.runs || 1) && x.rows.map((r) => r[8]).join() === c.kinds.join();
        await first.page.bringToFront();
        await c.act();
        // The first tab draws its table at its next frame; the next change ticks a row in it.
        await writer.waitFor(done, `the first tab's own change: ${c.name}`);
        await second.page.bringToFront();
        const shown = await reader.waitFor(done, `the first tab's change: ${c.name}`);
        assert.equal(shown.title, '实验记录（只读）', c.name);
      }

      await first.page.close();
      const taken = await reader.waitFor((x) => x.title === '实验记录', 'the notebook writable');
      assert.deepEqual(taken.disabled, [], 'every button works');
      assert.equal(taken.message, '', 'the line about the other tab goes');
      await reader.press('新实验');
      await second.page.evaluate(() => window.labPage.notebookStore.flushed());
      await second.reload();
      await reader.openByKey();
      const kept = await reader.read();
      assert.equal(kept.title, '实验记录');
      assert.equal(kept.runs.length, 3, 'the run the second tab started is kept');
      second.assertClean();
    } finally {
      await first.close();
    }
  });
});

describe('the bench\'s readings and the notebook', () => {
  test('a voltage step in the light is written down only once the notebook was opened', async () => {
    const guide = readGuide();
    const lab = await Lab.open();
    try {
      const mouse = new Mouse(lab);
      const s = new Student(lab, mouse, guide);
      const book = new NotebookPage(lab);
      for (const step of guide.switchOnAndZero) await s.take(step);
      await mouse.press('bench', '窗口');
      await mouse.press('bench', '窗口特写');
      await mouse.press('bench', '汞灯开关');
      await mouse.press('bench', '装有滤波片的盒子');
      await mouse.press('filter-box', guide.apertures[0].part);
      await mouse.press('bench', '装有滤波片的盒子');
      await mouse.press('filter-box', guide.lines[0].filter);
      await mouse.press('bench', '光罩');  // cover off: the beam runs
      await s.stepVoltage(true);

      await book.openByButton();
      assert.deepEqual((await book.read()).rows, [], 'a reading from before the first opening');
      await s.stepVoltage(true);
      const volts = await lab.readout('电压');
      const shown = await book.waitFor((x) => x.rows.length === 1, 'the step\'s reading');
      assert.deepEqual([shown.rows[0][1], shown.rows[0][4], shown.rows[0][6], shown.rows[0][8]],
        [String(guide.lines[0].nanometres), volts, await lab.readout('电流'), '自动测量']);
      assert.ok((await lab.heard()).includes('已记录第 1 行'), 'the new reading is announced');

      // Enter in the notebook's table writes the same reading down by hand, as on the desktop.
      await lab.page.focus('[data-window="notebook"] .run-table tbody input[type="checkbox"]');
      await lab.page.keyboard.press('Enter');
      const byHand = await book.waitFor((x) => x.rows.length === 2, 'the reading written by hand');
      assert.deepEqual(byHand.rows[1].slice(1, 8), shown.rows[0].slice(1, 8));
      assert.equal(byHand.rows[1][8], '手动测量');
      lab.assertClean();
    } finally {
      await lab.close();
    }
  });
});

describe('a browser that refuses the page its storage', () => {
  test('says so in one line and keeps the readings in the page for export', async () => {
    const lab = await Lab.open();
    try {
      await lab.page.evaluateOnNewDocument(() => {
        IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); };
      });
      await lab.reload();
      const book = new NotebookPage(lab);
      await book.openByKey();
      let shown = await book.read();
      assert.ok(oneLine(shown.message), shown.message);
      assert.match(shown.message, /导出/);
      await book.importFile(twoReadings);
      shown = await book.waitFor((s) => s.rows.length === 2, 'the imported readings');
      assert.match(shown.message, /导出/, 'the line stays');
      assert.deepEqual(await book.download('导出实验记录'), fs.readFileSync(twoReadings));
      lab.assertClean();
    } finally {
      await lab.close();
    }
  });
});

describe('a kept notebook the page cannot read', () => {
  test('is set aside as it was before anything is written over it, and the page says so', async () => {
    const lab = await Lab.open();
    try {
      const book = new NotebookPage(lab);
      await book.openByKey();
      // What a newer program kept in the same place.
      const newer = [...fs.readFileSync(newerNotebook)];
      await lab.page.evaluate((name, bytes) => new Promise((resolve, reject) => {
        const r = indexedDB.open(name);
        r.onerror = () => reject(r.error);
        r.onsuccess = () => {
          const t = r.result.transaction('files', 'readwrite');
          t.objectStore('files').put(new Uint8Array(bytes), 'notebook');
          t.oncomplete = () => { r.result.close(); resolve(); };
          t.onerror = () => reject(t.error);
        };
      }), databaseName, newer);

      await lab.reload();
      await book.openByKey();
      let shown = await book.waitFor((s) => s.message !== '', 'a line about the kept file');
      assert.ok(oneLine(shown.message), shown.message);
      assert.match(shown.message, /无法读取.*另存/);
      await book.press('新实验');
      await lab.page.evaluate(() => window.labPage.notebookStore.flushed());

      const kept = await lab.page.evaluate((name) => new Promise((resolve, reject) => {
        const r = indexedDB.open(name);
        r.onerror = () => reject(r.error);
        r.onsuccess = () => {
          const store = r.result.transaction('files').objectStore('files');
          const keys = store.getAllKeys();
          const values = store.getAll();
          values.onsuccess = () => resolve(keys.result.map((k, i) => [String(k), [...new Uint8Array(values.result[i])]]));
        };
      }), databaseName);
      const aside = kept.filter(([k]) => k.startsWith('notebook.damaged.'));
      assert.equal(aside.length, 1, `keys: ${kept.map(([k]) => k)}`);
      assert.deepEqual(aside[0][1], newer, 'the unreadable file, byte for byte');
      const written = kept.find(([k]) => k === 'notebook');
      assert.ok(written && written[1].length > 0, 'the new notebook is written');
      assert.notDeepEqual(written[1], newer);
      lab.assertClean();
    } finally {
      await lab.close();
    }
  });
});
