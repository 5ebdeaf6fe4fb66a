// Steps taken in the wrong order on the page: each is refused with its reminder, once, and
// changes nothing on the bench; a reminder goes with Escape. The filter box keeps the place it
// was dragged to.
'use strict';

const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');
const { Lab, filterBox, reminder } = require('./harness');

// Each careless step after the steps that lead to it, and the reminder it raises.
const carelessSteps = [
  {
    name: 'the window\'s cap off while the lit lamp shines at it',
    leadIn: [['bench', '窗口'], ['bench', '汞灯开关'], ['bench', '光罩']],
    careless: ['bench', '窗口特写'],
    reminder: 'lamp-cover-reminder',
    filterBoxAfter: 0,
  },
  {
    name: 'a filter before an aperture',
    // The cap off fits the larger aperture; the smaller one in its place, then taken out.
    leadIn: [['bench', '窗口'], ['bench', '窗口特写'], ['bench', '窗口特写'], ['filter-box', '小光阑'],
      ['bench', '窗口特写']],
    careless: ['filter-box', '365 nm'],
    reminder: 'aperture-reminder',
    filterBoxAfter: 1,  // the box stays open
  },
  {
    name: 'a filter chosen while the lamp\'s cover is off',
    leadIn: [['bench', '窗口'], ['bench', '窗口特写'], ['bench', '汞灯开关'], ['bench', '光罩'],
      ['bench', '装有滤波片的盒子']],
    careless: ['filter-box', '546 nm'],
    reminder: 'lamp-cover-reminder',
    filterBoxAfter: 0,  // the box is put away
  },
];

const squeeze = (text) => text.replace(/\s+/g, '');

// Exactly one reminder shows, and it says the message.
async function oneReminder(lab, window) {
  const showing = await lab.reminders();
  assert.equal(showing.length, 1, `one reminder: ${JSON.stringify(showing)}`);
  for (const line of lab.parts.windows[window].parts) {
    assert.ok(showing[0].includes(squeeze(line.name)), `"${showing[0]}" says "${line.name}"`);
  }
  // The other reminder's own line is not there.
  for (const [other, table] of Object.entries(lab.parts.windows)) {
    if (other === window || !table.message) continue;
    const own = table.parts.map((p) => squeeze(p.name)).filter((n) => !lab.parts.windows[window].parts.some((q) => squeeze(q.name) === n));
    for (const line of own) assert.ok(!showing[0].includes(line), `"${showing[0]}" is not the ${other}`);
  }
}

describe('steps in the wrong order', () => {
  let lab;
  before(async () => { lab = await Lab.open(); });
  after(async () => { if (lab) await lab.close(); });

  for (const c of carelessSteps) {
    test(c.name, async () => {
      await lab.reload();
      for (const [window, part] of c.leadIn) await lab.click(window, part);
      assert.equal(await lab.shown(reminder), 0, 'no reminder before the careless step');

      // The pointer rests where it will press, so that the hover caption is the same before.
      const point = await lab.pointOn(...c.careless);
      await lab.page.mouse.move(point.x, point.y);
      const benchBefore = await lab.benchPicture();
      await lab.pressAt(point);
      await oneReminder(lab, c.reminder);
      assert.deepEqual(await lab.benchPicture(), benchBefore, 'the bench does not change');
      assert.equal(await lab.shown(filterBox), c.filterBoxAfter, 'the filter box');

      // Again, where the step can still be taken: still the one reminder.
      if (c.filterBoxAfter === 1 || c.careless[0] === 'bench') {
        await lab.click(...c.careless);
        await oneReminder(lab, c.reminder);
      }

      // Escape in the reminder closes it, as its close button does.
      const title = await lab.titleBarPoint(c.reminder);
      await lab.pressAt(title);
      await lab.page.keyboard.press('Escape');
      await lab.page.waitForFunction((sel) => ![...document.querySelectorAll(sel)]
        .some((e) => e.getBoundingClientRect().width > 0), {}, reminder);
      assert.equal(await lab.shown(reminder), 0);
      lab.assertClean();
    });
  }

  test('the filter box comes back where it was dragged to', async () => {
    await lab.reload();
    for (const part of ['窗口', '窗口特写', '装有滤波片的盒子']) await lab.click('bench', part);
    const before = await lab.clientOrigin('filter-box');
    const [dx, dy] = [-97, 61];
    await lab.dragTitleBar('filter-box', dx, dy);
    const dragged = await lab.clientOrigin('filter-box');
    assert.deepEqual(dragged, { x: before.x + dx, y: before.y + dy }, 'the box follows its title bar');

    // A choice in the box where it now is fits the filter and puts the box away.
    await lab.click('filter-box', '365 nm');
    assert.equal(await lab.shown(filterBox), 0, 'the box is put away');
    const fittings = await lab.description('bench', '窗口特写');
    assert.match(fittings, /大光阑.*365 nm/, 'the window close-up says what is fitted');

    await lab.click('bench', '装有滤波片的盒子');
    assert.deepEqual(await lab.clientOrigin('filter-box'), dragged, 'back where it was put away');
    lab.assertClean();
  });
});
