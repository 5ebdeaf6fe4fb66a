// A student working through the guide on the page, by mouse or by keyboard: the same steps the
// desktop's window tests take (tests/steps/guide.json), and the arithmetic done as on paper.
'use strict';

const assert = require('node:assert/strict');

// The mouse: a press is a click of the left button; a knob turns up with the left button and
// down with the right one.
class Mouse {
  constructor(lab) { this.lab = lab; }
  press(window, part) { return this.lab.click(window, part, 'left'); }
  increase(part) { return this.lab.click('bench', part, 'left'); }
  decrease(part) { return this.lab.click('bench', part, 'right'); }
}

// The keyboard: Tab to the part, then Space, Right or Left.
class Keys {
  constructor(lab) { this.lab = lab; }
  press(window, part) { return this.lab.keyOn(window, part, 'Space'); }
  increase(part) { return this.lab.keyOn('bench', part, 'ArrowRight'); }
  decrease(part) { return this.lab.keyOn('bench', part, 'ArrowLeft'); }
}

// The voltage where the current, read in rising voltage, first reaches zero: on the straight
// line through the two readings around it; null when it never does.
function stoppingVoltage(readings) {
  for (let i = 1; i < readings.length; ++i) {
    const below = readings[i - 1];
    const above = readings[i];
    if (below.current < 0 && above.current >= 0) {
      return below.volts + (above.volts - below.volts) * (-below.current) / (above.current - below.current);
    }
  }
  return null;
}

// Least-squares slope of y against x.
function slope(x, y) {
  const n = x.length;
  let sx = 0; let sy = 0; let sxx = 0; let sxy = 0;
  for (let i = 0; i < n; ++i) {
    sx += x[i]; sy += y[i]; sxx += x[i] * x[i]; sxy += x[i] * y[i];
  }
  return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

class Student {
  constructor(lab, hand, guide) {
    this.lab = lab;
    this.hand = hand;
    this.guide = guide;
  }

  // One of the guide's steps, then what it must show.
  async take(step) {
    for (let i = 0; i < (step.times || 1); ++i) {
      if (step.action === 'press') await this.hand.press('bench', step.part);
      else if (step.action === 'increase') await this.hand.increase(step.part);
      else if (step.action === 'decrease') await this.hand.decrease(step.part);
      else assert.fail(`unknown action ${step.action}`);
    }
    for (const [what, want] of Object.entries(step.then || {})) {
      if (what === 'knobMark') {
        assert.equal(await this.lab.knobMark(), want, `the multiplier's mark after ${step.part}`);
      } else {
        await this.lab.waitForReadout(what, want);
      }
    }
  }

  async turnKnobTo(mark) {
    for (let guard = 0; guard < 20; ++guard) {
      const now = await this.lab.knobMark();
      if (now === mark) return;
      if (now < mark) await this.hand.increase('电流倍率旋钮');
      else await this.hand.decrease('电流倍率旋钮');
    }
    assert.equal(await this.lab.knobMark(), mark, 'the multiplier knob');
  }

  // The voltage the readout shows.
  async volts() {
    return parseFloat(await this.lab.readout('电压'));
  }

  // One step of the voltage knob, up or down, and the refresh that shows it: every step changes
  // the voltage, so the voltage readout changes at the next refresh, and the current readout with
  // it.
  async stepVoltage(up) {
    const before = await this.lab.readout('电压');
    if (up) await this.hand.increase('电压调节');
    else await this.hand.decrease('电压调节');
    await this.lab.waitForReadoutChange('电压', before);
  }

  async lowerVoltageTo(volts) {
    for (let guard = 0; guard < 400 && (await this.volts()) > volts + 1e-9; ++guard) {
      await this.stepVoltage(false);
    }
    assert.ok((await this.volts()) <= volts + 1e-9, `the voltage comes down to ${volts} V`);
  }

  // One step up, then the pair of readings after the refresh, turning the multiplier a decade
  // down while the current readout shows more than four digits.
  async stepUpAndRead() {
    await this.stepVoltage(true);
    let text = await this.lab.readout('电流');
    const { largestReading, firstDecadeMark } = this.guide.measuring;
    while (Math.abs(parseFloat(text)) >= largestReading && (await this.lab.knobMark()) > firstDecadeMark) {
      await this.turnKnobTo((await this.lab.knobMark()) - 1);
      text = await this.lab.waitForReadoutChange('电流', text);
    }
    const decade = (await this.lab.knobMark()) - firstDecadeMark + 1;
    return { volts: await this.volts(), current: parseFloat(text) * 10 ** (1 - decade) };
  }

  // With a filter fitted and the beam running: from below the line's zero up to saturation.
  async measure(line) {
    const m = this.guide.measuring;
    await this.turnKnobTo(m.lastDecadeMark);
    await this.lowerVoltageTo(Math.round((line.zeroVolts - m.startBelowZeroVolts) * 100) / 100);
    const readings = [];
    for (let step = 0; step < 200; ++step) {
      const r = await this.stepUpAndRead();
      readings.push(r);
      const last = readings.slice(-m.saturatedAfter);
      if (last.length === m.saturatedAfter && r.current > 0 && last.every((x) => x.current === r.current)) {
        return { readings, saturated: true };
      }
    }
    return { readings, saturated: false };
  }

  // The guide's whole experiment with the notebook open, with the mouse: each aperture, each line
  // from below its zero up to saturation. Down to the start with the cover on, as the README's
  // notebook section advises: only the readings on the way up, the ones the table was read from,
  // are written down. The names of the lines that never saturated come back.
  async notebookExperiment() {
    const mouse = this.hand;
    for (const step of this.guide.switchOnAndZero) await this.take(step);
    await mouse.press('bench', '窗口');
    await mouse.press('bench', '窗口特写');
    await mouse.press('bench', '汞灯开关');
    const unsaturated = [];
    for (const aperture of this.guide.apertures) {
      if (!(await this.lab.shown('[data-window="filter-box"]'))) await mouse.press('bench', '装有滤波片的盒子');
      await mouse.press('filter-box', aperture.part);
      for (const line of this.guide.lines) {
        await mouse.press('bench', '装有滤波片的盒子');
        await mouse.press('filter-box', line.filter);
        await this.turnKnobTo(this.guide.measuring.lastDecadeMark);
        await this.lowerVoltageTo(Math.round((line.zeroVolts - this.guide.measuring.startBelowZeroVolts) * 100) / 100);
        await mouse.press('bench', '光罩');  // cover off: the beam runs
        const { saturated } = await this.measure(line);
        if (!saturated) unsaturated.push(`${line.nanometres} nm, ${aperture.name}`);
        await mouse.press('bench', '光罩');
      }
      await mouse.press('bench', '窗口特写');
    }
    return unsaturated;
  }
}

module.exports = { Mouse, Keys, Student, stoppingVoltage, slope };
