// The guide without a mouse on the page: the keyboard path from switching the tester on to the
// five stopping voltages, which come out as the mouse's; and what the live region says after
// each key, each change once.
'use strict';

const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');
const { Lab, readGuide, filterBox } = require('./harness');
const { Keys, Student, stoppingVoltage } = require('./student');

describe('the keyboard', () => {
  let lab;
  before(async () => { lab = await Lab.open(); });
  after(async () => { if (lab) await lab.close(); });

  test('the guide by keyboard gives the stopping voltages of the mouse', async () => {
    const guide = readGuide();
    const keys = new Keys(lab);
    const s = new Student(lab, keys, guide);
    for (const step of guide.switchOnAndZero) await s.take(step);

    // The cap off the window (the larger aperture shows), then the lamp on.
    await keys.press('bench', '窗口');
    await keys.press('bench', '窗口特写');
    await keys.press('bench', '汞灯开关');
    const larger = guide.apertures[0].name;
    for (const line of guide.lines) {
      await keys.press('bench', '装有滤波片的盒子');
      assert.equal(await lab.shown(filterBox), 1, 'the filter box opens');
      await keys.press('filter-box', line.filter);
      assert.equal(await lab.shown(filterBox), 0, `${line.filter} puts the box away`);
      await keys.press('bench', '光罩');  // cover off: the beam runs
      const { readings, saturated } = await s.measure(line);
      assert.ok(saturated, `${line.nanometres} nm saturates`);
      const stop = stoppingVoltage(readings);
      assert.notEqual(stop, null, `${line.nanometres} nm crosses zero`);
      const want = guide.stoppingVoltages[larger][String(line.nanometres)];
      assert.ok(Math.abs(stop - want) <= guide.stoppingVoltages.tolerance,
        `${line.nanometres} nm: ${stop.toFixed(4)} V read, the table says ${want} V`);
      await keys.press('bench', '光罩');  // cover back on
    }
    lab.assertClean();
  });

  test('each key\'s change is said once in the live region', async () => {
    await lab.reload();
    const keys = new Keys(lab);
    const readouts = async () => `电流 ${await lab.readout('电流')}，电压 ${await lab.readout('电压')}`;
    // Each key, and what it must make the live region say, in order; the readouts are said as
    // they show after the refresh.
    const steps = [
      { key: () => keys.press('bench', '普朗克常数测试仪'), said: async () => ['注    意，测试仪的电源开关在它的后面。现在打开吗？'] },
      { key: () => keys.press('bench', 'Yes'), said: async () => [await readouts()] },
      { key: () => keys.press('bench', '汞灯开关'), said: async () => ['汞灯已打开'] },
      { key: () => keys.increase('电压调节'), said: async () => [await readouts()] },
      { key: () => keys.decrease('电压调节'), said: async () => [await readouts()] },
      { key: () => keys.press('bench', '汞灯开关'), said: async () => ['汞灯已关闭'] },
    ];
    const heardBefore = (await lab.heard()).length;
    const expected = [];
    for (const step of steps) {
      await step.key();
      // What the key makes the page say arrives after the key, the readouts after the refresh.
      await lab.page.waitForFunction((n) => window.__labHeard.length >= n, { timeout: 30000 },
        heardBefore + expected.length + 1);
      expected.push(...(await step.said()));
    }
    assert.deepEqual((await lab.heard()).slice(heardBefore), expected);
    lab.assertClean();
  });
});
