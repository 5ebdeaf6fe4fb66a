// A finger on the page has no right button: held still on a knob, it turns the knob down, as the
// right button does.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { Lab, stateTimeout } = require('./harness');

test('a finger held on the voltage knob turns it down', async () => {
  const lab = await Lab.open({ viewport: { width: 1280, height: 900, deviceScaleFactor: 1, hasTouch: true } });
  try {
    for (const part of ['普朗克常数测试仪', 'Yes']) await lab.click('bench', part);
    const knob = await lab.pointOn('bench', '电压调节');
    const before = parseFloat(await lab.readout('电压'));
    await lab.page.touchscreen.touchStart(knob.x, knob.y);
    // Held until the voltage readout shows the voltage lower.
    await lab.page.waitForFunction((v) => parseFloat(document.querySelector(
      '[data-window="bench"] input[aria-label="电压"]').value) < v, { timeout: stateTimeout }, before);
    await lab.page.touchscreen.touchEnd();
    const held = parseFloat(await lab.readout('电压'));
    assert.ok(held < before, `${held} V after the long press, ${before} V before`);
    lab.assertClean();
  } finally {
    await lab.close();
  }
});
