// The guide's experiment with the mouse on the page opened from its folder: the stopping voltages
// of the guide's table (tests/steps/guide.json, which the README shows) and Planck's constant.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { Lab, readGuide, repo } = require('./harness');
const { Mouse, Student, stoppingVoltage, slope } = require('./student');

const lightSpeed = 299792458;        // m/s
const elementaryCharge = 1.602176634e-19;  // C

// The README's table of stopping voltages: line, aperture and the voltage read.
function readmeTable() {
  const rows = {};
  const text = fs.readFileSync(path.join(repo, 'README.md'), 'utf8');
  const row = /^\| (\d+) nm \| (larger|smaller) \| ([−-]?[\d.]+) V \| [−-]?[\d.]+ V \|$/gm;
  for (const m of text.matchAll(row)) {
    rows[m[2]] = rows[m[2]] || {};
    rows[m[2]][m[1]] = Number(m[3].replace('−', '-'));
  }
  return rows;
}

test('the README shows the stopping voltages of the shared table', () => {
  const guide = readGuide();
  const readme = readmeTable();
  for (const aperture of guide.apertures) {
    assert.deepEqual(readme[aperture.name], guide.stoppingVoltages[aperture.name], aperture.name);
  }
});

test('a student determines Planck\'s constant with the mouse', async () => {
  const guide = readGuide();
  const lab = await Lab.open();
  try {
    const mouse = new Mouse(lab);
    const s = new Student(lab, mouse, guide);
    for (const step of guide.switchOnAndZero) await s.take(step);

    // The cap off the window (the larger aperture shows), then the lamp on.
    await mouse.press('bench', '窗口');
    await mouse.press('bench', '窗口特写');
    await mouse.press('bench', '汞灯开关');

    const frequencies = [];
    const stops = [];
    for (const aperture of guide.apertures) {
      // The aperture through the filter box, the lamp's cover on.
      if (!(await lab.shown('[data-window="filter-box"]'))) await mouse.press('bench', '装有滤波片的盒子');
      await mouse.press('filter-box', aperture.part);
      for (const line of guide.lines) {
        await mouse.press('bench', '装有滤波片的盒子');
        await mouse.press('filter-box', line.filter);
        assert.equal(await lab.shown('[data-window="filter-box"]'), 0, `${line.filter} puts the box away`);
        await mouse.press('bench', '光罩');  // cover off: the beam runs
        const { readings, saturated } = await s.measure(line);
        assert.ok(saturated, `${line.nanometres} nm saturates`);
        const stop = stoppingVoltage(readings);
        assert.notEqual(stop, null, `${line.nanometres} nm crosses zero`);
        const want = guide.stoppingVoltages[aperture.name][String(line.nanometres)];
        assert.ok(Math.abs(stop - want) <= guide.stoppingVoltages.tolerance,
          `${line.nanometres} nm, ${aperture.name} aperture: ${stop.toFixed(4)} V read, the table says ${want} V`);
        console.log(`  ${line.nanometres} nm  ${aperture.name.padEnd(8)}  ${stop.toFixed(4)} V`);
        frequencies.push(lightSpeed / (line.nanometres * 1e-9));
        stops.push(-stop);
        await mouse.press('bench', '光罩');  // cover back on before the filter changes
      }
      // The last filter out (it opens the box), so that the next aperture goes in.
      await mouse.press('bench', '窗口特写');
    }
    const h = elementaryCharge * slope(frequencies, stops);
    console.log(`  h from the readings: ${h.toPrecision(4)} J s`);
    assert.ok(Math.abs(h - guide.planck.fromReadings) <= guide.planck.tolerance, `h = ${h}`);
    lab.assertClean();
  } finally {
    await lab.close();
  }
});
