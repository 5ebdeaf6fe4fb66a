// The page as a screen reader meets it, through the browser's own accessibility tree: the parts
// named and cast as the desktop names them, only while they show; the reminders as alerts; and
// the knobs as sliders (between two stops) or spin buttons (without stops) whose value text is
// their description.
'use strict';

const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');
const { Lab } = require('./harness');

// The tree's roles for each kind of part: a knob is a slider or a spin button, as the knobs' own
// test below has it for each.
const axRoles = { button: ['button'], knob: ['slider', 'spinbutton'], graphic: ['image'], readout: ['textbox'] };
const squeeze = (text) => (text || '').replace(/\s+/g, '');

// The tree as a screen reader reads the windows: the nodes that are not ignored, leaving out the
// polite live region (it only tells what changed) and the text boxes inside a text.
async function axTree(lab) {
  await lab.settled();
  const cdp = await lab.page.createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const roleOf = (n) => n.role && n.role.value;
  const nameOf = (n) => squeeze(n.name && n.name.value);
  const inLiveRegion = (n) => {
    for (let p = n; p; p = p.parentId ? byId.get(p.parentId) : null) {
      if ((p.properties || []).some((q) => q.name === 'live' && q.value.value === 'polite')) return true;
    }
    return false;
  };
  return nodes
    .filter((n) => !n.ignored && roleOf(n) !== 'InlineTextBox' && !inLiveRegion(n))
    // A text read out once: not again as the text node inside a node of the same name.
    .filter((n) => !(roleOf(n) === 'StaticText' && n.parentId && byId.get(n.parentId) &&
      nameOf(byId.get(n.parentId)) === nameOf(n)))
    .map((n) => ({ role: roleOf(n), name: nameOf(n), description: squeeze(n.description && n.description.value) }));
}

// How many nodes of the tree stand for a part: its name, in its role (text in any role).
function count(tree, part) {
  return tree.filter((n) => n.name === squeeze(part.name) &&
    (part.role === 'text' || axRoles[part.role].includes(n.role))).length;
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
        assert.equal(count(tree, part), 1, `${part.name} shows once, as ${(axRoles[part.role] || ['text']).join(' or ')}`);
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

  test('the knobs are sliders or spin buttons whose value text is what they change', async () => {
    await lab.reload();
    for (const part of ['普朗克常数测试仪', 'Yes', '电流倍率']) await lab.click('bench', part);
    // One step up and the refresh that shows it; all that follows is read at once, between two
    // ticks.
    const before = await lab.readout('电压');
    await lab.click('bench', '电压调节');
    await lab.waitForReadoutChange('电压', before);
    const snapshot = await lab.page.evaluate(() => {
      const value = (name) => document.querySelector(`[data-window="bench"] input[aria-label="${name}"]`).value;
      const sliders = {};
      for (const e of document.querySelectorAll('[data-window="bench"] :is([role="slider"], [role="spinbutton"])')) {
        const number = (a) => (e.hasAttribute(a) ? Number(e.getAttribute(a)) : null);
        sliders[e.getAttribute('aria-label')] = { role: e.getAttribute('role'), now: number('aria-valuenow'),
          min: number('aria-valuemin'), max: number('aria-valuemax'), text: e.getAttribute('aria-valuetext') };
      }
      return { shown: { 电流: value('电流'), 电压: value('电压') }, sliders };
    });
    const { shown } = snapshot;

    // The voltage, zero and calibrate knobs turn on without end; the multiplier stops at its
    // first and last marks.
    const knobs = {
      电压调节: { role: 'spinbutton', text: shown.电压, stops: null },
      调零: { role: 'spinbutton', text: shown.电流, stops: null },
      校准: { role: 'spinbutton', text: shown.电流, stops: null },
      电流倍率旋钮: { role: 'slider', text: '校准', now: 1, stops: [1, 11] },
    };
    for (const [name, want] of Object.entries(knobs)) {
      const knob = snapshot.sliders[name];
      assert.ok(knob, `${name} is a slider or a spin button`);
      assert.equal(knob.role, want.role, `${name}'s role`);
      assert.equal(knob.text, want.text, `${name}'s value text`);
      assert.ok(Number.isFinite(knob.now), `${name} has a value (${knob.now})`);
      if (want.stops) {
        assert.deepEqual([knob.min, knob.max], want.stops, `${name}'s stops`);
        assert.ok(knob.min <= knob.now && knob.now <= knob.max, `${name}: ${knob.min} <= ${knob.now} <= ${knob.max}`);
      } else {
        assert.deepEqual([knob.min, knob.max], [null, null], `${name} turns without stops: no least, no most`);
      }
      if (want.now !== undefined) assert.equal(knob.now, want.now, `${name}'s value`);
    }
    assert.equal(snapshot.sliders.电压调节.now, Number(shown.电压), 'the voltage knob\'s value is the voltage shown');
    // The multiplier's marks, clockwise from the left calibrate mark.
    assert.deepEqual([snapshot.sliders.电流倍率旋钮.min, snapshot.sliders.电流倍率旋钮.max], [1, 11]);

    // Turned one mark on, the close-up's slider says the zero mark.
    await lab.click('bench', '电流倍率旋钮');
    assert.deepEqual(await lab.slider('电流倍率旋钮').then((k) => [k.now, k.text]), [2, '零点']);
    lab.assertClean();
  });

  // A knob's value in the browser's own tree, not only in the page: Chromium holds a slider's
  // value inside its range, and gives a slider without aria-valuemin and aria-valuemax the range 0
  // to 100, so a voltage of -1.96 V on a slider without stops would reach a screen reader as 0.
  test('each knob\'s value reaches the accessibility tree as it stands', async () => {
    await lab.reload();
    for (const part of ['普朗克常数测试仪', 'Yes', '电流倍率']) await lab.click('bench', part);
    await lab.settled();
    const cdp = await lab.page.createCDPSession();
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    const property = (n, name) => {
      const found = (n.properties || []).find((q) => q.name === name);
      return found ? found.value.value : null;
    };
    const tree = new Map(nodes.filter((n) => !n.ignored && n.role && axRoles.knob.includes(n.role.value))
      .map((n) => [squeeze(n.name && n.name.value), { role: n.role.value, now: n.value ? n.value.value : null,
        min: property(n, 'valuemin'), max: property(n, 'valuemax') }]));
    const names = ['电压调节', '调零', '校准', '电流倍率旋钮'];
    const page = {};
    for (const name of names) page[name] = await lab.slider(name);
    assert.ok(page.电压调节.now < 0, `the voltage starts below 0 (${page.电压调节.now}), outside a range of 0 to 100`);
    for (const name of names) {
      const knob = tree.get(name);
      assert.ok(knob, `${name} is in the tree`);
      assert.equal(knob.role, page[name].role, `${name}'s role in the tree`);
      // The tree keeps the value as a single-precision number.
      assert.ok(Math.abs(knob.now - page[name].now) <= 1e-6 * Math.max(1, Math.abs(page[name].now)),
        `${name}: the tree says ${knob.now}, the knob stands at ${page[name].now}`);
      if (knob.role === 'slider') {
        assert.ok(knob.min <= knob.now && knob.now <= knob.max, `${name}: ${knob.min} <= ${knob.now} <= ${knob.max}`);
      }
    }
    lab.assertClean();
  });
});
