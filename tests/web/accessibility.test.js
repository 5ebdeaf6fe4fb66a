// The page as a screen reader meets it, through the browser's own accessibility tree: the parts
// named and cast as the desktop names them, only while they show; the reminders as alerts; and
// the knobs as sliders whose value text is their description.
'use strict';

const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');
const { Lab } = require('./harness');

// The tree's role for each kind of part.
const axRoles = { button: 'button', knob: 'slider', graphic: 'image', readout: 'textbox' };
const squeeze = (text) => (text || '').replace(/\s+/g, '');

async function axTree(lab) {
  const cdp = await lab.page.createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((n) => !n.ignored).map((n) => ({
    role: n.role && n.role.value,
    name: squeeze(n.name && n.name.value),
    description: squeeze(n.description && n.description.value),
  }));
}

// How many nodes of the tree stand for a part: its name, in its role (text in any role).
function count(tree, part) {
  return tree.filter((n) => n.name === squeeze(part.name) &&
    (part.role === 'text' || n.role === axRoles[part.role])).length;
}

function partsNamed(lab, window, names) {
  return names.map((name) => lab.part(window, name));
}

// States of the bench reached by clicks, and the parts each must and must not show.
const states = [
  {
    name: 'the bench as it starts',
    leadIn: [],
    showing: (lab) => lab.parts.windows.bench.parts.filter((p) => p.showingAtStart),
    hidden: (lab) => lab.parts.windows.bench.parts.filter((p) => !p.showingAtStart && p.role !== 'text'),
  },
  {
    name: 'the power prompt',
    leadIn: [['bench', '普朗克常数测试仪']],
    showing: (lab) => partsNamed(lab, 'bench', ['Yes', 'No', '注 意', '测试仪的电源开关在它的后面。现在打开吗？']),
    hidden: (lab) => partsNamed(lab, 'bench', ['电流', '电压']),
  },
  {
    name: 'the tester on',
    leadIn: [['bench', '普朗克常数测试仪'], ['bench', 'Yes']],
    showing: (lab) => partsNamed(lab, 'bench', ['电流', '电压']),
    hidden: (lab) => partsNamed(lab, 'bench', ['Yes', 'No']),
  },
  {
    name: 'the window close-up and the cap on the table',
    leadIn: [['bench', '窗口'], ['bench', '窗口特写']],
    showing: (lab) => partsNamed(lab, 'bench', ['窗口特写', '桌上的窗口盖']),
    hidden: () => [],
  },
  {
    name: 'the filter box',
    leadIn: [['bench', '装有滤波片的盒子']],
    showing: (lab) => lab.parts.windows['filter-box'].parts,
    hidden: () => [],
  },
];

describe('the accessibility tree', () => {
  let lab;
  before(async () => { lab = await Lab.open(); });
  after(async () => { if (lab) await lab.close(); });

  for (const state of states) {
    test(state.name, async () => {
      await lab.reload();
      for (const [window, part] of state.leadIn) await lab.click(window, part);
      const tree = await axTree(lab);
      assert.ok(tree.some((n) => n.name === squeeze(lab.parts.windows.bench.label)),
        'the bench is named by its title');
      for (const part of state.showing(lab)) {
        assert.equal(count(tree, part), 1, `${part.name} shows once, as ${axRoles[part.role] || 'text'}`);
      }
      for (const part of state.hidden(lab)) {
        assert.equal(count(tree, part), 0, `${part.name} is not in the tree while it does not show`);
      }
      lab.assertClean();
    });
  }

  test('a reminder is an alert named 提醒您 with its message', async () => {
    await lab.reload();
    for (const part of ['窗口', '汞灯开关', '光罩', '窗口特写']) await lab.click('bench', part);
    const reminder = lab.parts.windows['lamp-cover-reminder'];
    const alerts = (await axTree(lab)).filter((n) => n.role === 'alert');
    assert.deepEqual(alerts.map((n) => [n.name, n.description]),
      [[squeeze(reminder.label), squeeze(reminder.message)]]);
    lab.assertClean();
  });

  test('the knobs are sliders whose value text is what they change', async () => {
    await lab.reload();
    for (const part of ['普朗克常数测试仪', 'Yes', '电流倍率']) await lab.click('bench', part);
    await lab.click('bench', '电压调节');  // one step up; the readout follows at the refresh
    const voltage = await lab.slider('电压调节');
    await lab.page.waitForFunction((v) => Math.abs(parseFloat(document.querySelector(
      '[data-window="bench"] input[aria-label="电压"]').value) - v) < 0.005, { timeout: 30000 }, voltage.now);
    const shown = { 电流: await lab.readout('电流'), 电压: await lab.readout('电压') };

    const knobs = {
      电压调节: { text: shown.电压 },
      调零: { text: shown.电流 },
      校准: { text: shown.电流 },
      电流倍率旋钮: { text: '校准', now: 1 },
    };
    for (const [name, want] of Object.entries(knobs)) {
      const knob = await lab.slider(name);
      assert.ok(knob, `${name} is a slider`);
      assert.equal(knob.text, want.text, `${name}'s value text`);
      assert.ok(knob.min !== null && knob.max !== null && knob.min <= knob.now && knob.now <= knob.max,
        `${name}: ${knob.min} <= ${knob.now} <= ${knob.max}`);
      if (want.now !== undefined) assert.equal(knob.now, want.now, `${name}'s value`);
    }
    assert.equal(Number(shown.电压), voltage.now, 'the voltage knob\'s value is the voltage shown');

    // Turned one mark on, the close-up's slider says the zero mark.
    await lab.click('bench', '电流倍率旋钮');
    assert.deepEqual(await lab.slider('电流倍率旋钮').then((k) => [k.now, k.text]), [2, '零点']);
    lab.assertClean();
  });
});
