// The guide's experiment with the mouse and the notebook open: the bench writes each voltage
// step's readings down by itself, and the results the notebook shows give the guide's stopping
// voltages and Planck's constant. Its two charts, full, are downloaded as SVG and PNG and each file
// is checked against the chart on show. Each chart's legend shows every entry whole, inside its box
// and the chart, on show and in the PNG.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { Lab, readGuide } = require('./harness');
const { Mouse, Student } = require('./student');
const { NotebookPage } = require('./notebook_page');

// The results show the stopping voltages to the millivolt and h to its error's digit.
const shownVoltsRounding = 0.0005;
const hCell = /^\((\d+(?:\.\d+)?) ± \d+(?:\.\d+)?\) × 10⁻³⁴ J s$/;
// The fitted line's slope in the charts' words, to four digits: "3.608 × 10⁻¹⁵ V/Hz".
const slopeWords = (aperture) => new RegExp(`${aperture}：拟合直线 \\|U₀\\| = ([\\d.]+) × 10([⁻⁰-⁹¹²³]+) V/Hz`);
const slopeRounding = 0.0005;  // relative, at most, for four digits
const superscripts = { '⁻': '-', '⁰': '0', '¹': '1', '²': '2', '³': '3', '⁴': '4', '⁵': '5', '⁶': '6', '⁷': '7', '⁸': '8', '⁹': '9' };
const power = (text) => Number([...text].map((c) => superscripts[c]).join(''));
const elementaryCharge = 1.602176634e-19;  // C
const lineColumns = 5;  // the results' stopping voltage columns, 365 nm first

const volts = (text) => Number(text.replace('−', '-').replace(/ V$/, ''));
const sameRoom = 1;  // the legend's room on either side, to the pixel
const inside = (inner, outer) => inner.x >= outer.x && inner.y >= outer.y &&
  inner.x + inner.width <= outer.x + outer.width && inner.y + inner.height <= outer.y + outer.height;
const where = (r) => `(${[r.x, r.y, r.x + r.width, r.y + r.height].map((v) => v.toFixed(1)).join(', ')})`;

// The chart files, by the chart's place in the window and its buttons' words.
const chartFiles = [
  { place: 0, label: '伏安特性图' },
  { place: 1, label: '截止电压–频率图' },
];
const pngScale = 2;
const pngSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
// The PNG brought down to the chart's size against a screenshot of the chart: pixels whose
// channels lie this far apart are the lines, dots and words the two draw differently, at most this
// share of them (the smoothing of edges stays well below it; a chart without its words or without
// its curves lies several times above it).
const farApart = 64;
const mostApart = 0.007;
// The same, over the band of the legend's rows from its box to the chart's right edge: words
// drawn wider or in another place than the chart's lie several times above it.
const mostApartInLegend = 0.015;
const inkInTitle = 30;  // dark pixels, at least, where the title's words are
const darkBelow = 96;   // each channel, for a pixel of the words

test('the notebook records the guide\'s experiment and shows its stopping voltages and h', async () => {
  const guide = readGuide();
  const lab = await Lab.open();
  try {
    const mouse = new Mouse(lab);
    const s = new Student(lab, mouse, guide);
    const book = new NotebookPage(lab);
    // Opened first: the student's steps are then exactly the guide's (the voltage knob's steps
    // depend on the way it was turned, and so does where the current crosses zero).
    await book.openByButton();
    assert.deepEqual(await s.notebookExperiment(), [], 'every line saturates');

    const shown = await book.read();
    assert.equal(shown.runs.length, 1);
    assert.ok(shown.rows.length > 0);
    for (const [i, aperture] of guide.apertures.entries()) {
      const row = shown.results[i];
      guide.lines.forEach((line, l) => {
        const want = guide.stoppingVoltages[aperture.name][String(line.nanometres)];
        const got = volts(row[1 + l]);
        assert.ok(Math.abs(got - want) <= shownVoltsRounding + guide.stoppingVoltages.tolerance,
          `${line.nanometres} nm, ${aperture.name}: the notebook shows ${row[1 + l]}, the table says ${want} V`);
      });
      // h as the results show it, to its last digit.
      const h = hCell.exec(row[1 + lineColumns]);
      assert.ok(h, `h as the notebook shows it: ${row[1 + lineColumns]}`);
      const lastDigit = 10 ** -((h[1].split('.')[1] || '').length) * 1e-34;
      assert.ok(Math.abs(Number(h[1]) * 1e-34 - guide.planck.fromReadings) <= guide.planck.tolerance + lastDigit / 2,
        `${aperture.name}: h = ${row[1 + lineColumns]}`);
      console.log(`  ${aperture.name.padEnd(8)} ${row.slice(1, 2 + lineColumns).join('  ')}`);
    }

    // The charts: a curve per line and aperture; the stops of both apertures with their fitted
    // lines, and in words each line and the h the results show.
    const [curves, stops] = shown.charts;
    assert.equal(curves.name, '伏安特性');
    assert.equal(curves.series.length, guide.lines.length * guide.apertures.length);
    assert.equal(stops.name, '截止电压与频率');
    assert.deepEqual(stops.series.map((x) => x.markers), guide.apertures.map(() => guide.lines.length));
    assert.equal(stops.lines, guide.apertures.length);
    for (const row of shown.results) {
      // The line's slope times e is the guide's h, to the digits the words give.
      const slope = slopeWords(row[0]).exec(stops.words);
      assert.ok(slope, stops.words);
      const planck = elementaryCharge * Number(slope[1]) * 10 ** power(slope[2]);
      assert.ok(Math.abs(planck - guide.planck.fromReadings) <= guide.planck.tolerance + slopeRounding * planck,
        `${row[0]}: h = ${planck} from ${slope[0]}`);
      assert.ok(stops.words.includes(`h = ${row[1 + lineColumns]}`), `${stops.words} gives ${row[1 + lineColumns]}`);
    }
    console.log(`  ${stops.words}`);

    // Each legend lists the chart's series, then its lines, every entry's words whole inside the
    // legend's box and the chart, one below another, the box as wide as its widest words need (as
    // much room after them as before the samples); the fitted lines' entries end with the h the
    // results show.
    for (const [c, chart] of [[chartFiles[0], curves], [chartFiles[1], stops]]) {
      const legend = await book.legend(c.place);
      assert.equal(legend.entries.length, chart.series.length + chart.lines, `${c.label}: ${JSON.stringify(legend.entries)}`);
      legend.entries.forEach((e, i) => {
        assert.ok(inside(e.text, legend.view), `${c.label}: "${e.name}" ${where(e.text)} runs past the chart ${where(legend.view)}`);
        assert.ok(inside(e.text, legend.box), `${c.label}: "${e.name}" ${where(e.text)} runs out of the legend's box ${where(legend.box)}`);
        const above = legend.entries[i - 1];
        assert.ok(!above || above.text.y + above.text.height <= e.text.y, `${c.label}: "${e.name}" over "${above && above.name}"`);
      });
      const widestEnd = Math.max(...legend.entries.map((e) => e.text.x + e.text.width));
      const after = legend.box.x + legend.box.width - widestEnd;
      const before = legend.samplesFrom - legend.box.x;
      assert.ok(Math.abs(after - before) <= sameRoom, `${c.label}: ${after.toFixed(1)} after the widest words, ${before.toFixed(1)} before the samples`);
      console.log(`  ${c.label}: legend ${where(legend.box)} in ${where(legend.view)}, widest entry ${Math.max(...legend.entries.map((e) => e.text.width)).toFixed(1)}`);
    }
    const fitted = (await book.legend(chartFiles[1].place)).entries.map((e) => e.name);
    for (const row of shown.results) {
      assert.ok(fitted.some((name) => name.startsWith(row[0]) && name.endsWith(`h = ${row[1 + lineColumns]}`)),
        `${row[0]}: no entry with h = ${row[1 + lineColumns]} in ${fitted}`);
    }

    for (const c of chartFiles) {
      const svg = await book.chartSvg(c.place, `${c.label} (SVG)`);
      assert.match(svg.text, /^<\?xml version="1.0" encoding="UTF-8"\?>\n<svg xmlns="http:\/\/www.w3.org\/2000\/svg"/, `${c.label}: a file of its own`);
      assert.ok(svg.parsed, `${c.label}: the SVG file reads back`);
      assert.equal(svg.title, svg.shownTitle);
      assert.equal(svg.drawing, svg.shownDrawing, `${c.label}: the SVG file is the chart on show`);

      const png = await book.chartPng(c.place, `${c.label} (PNG)`, farApart, darkBelow);
      assert.deepEqual(png.bytes.subarray(0, pngSignature.length), pngSignature, `${c.label}: a PNG`);
      assert.deepEqual([png.width, png.height], [png.svgWidth * pngScale, png.svgHeight * pngScale], `${c.label}: twice the chart's size`);
      assert.ok(png.apart <= mostApart, `${c.label}: ${(png.apart * 100).toFixed(2)} % of the pixels differ from the chart on show`);
      assert.ok(png.legendApart <= mostApartInLegend, `${c.label}: ${(png.legendApart * 100).toFixed(2)} % of the pixels by the legend differ from the chart on show`);
      assert.ok(png.dark >= inkInTitle, `${c.label}: the title's words drawn (${png.dark} dark pixels)`);
      console.log(`  ${c.label}: SVG as shown; PNG ${png.width}×${png.height}, ${(png.apart * 100).toFixed(2)} % of its pixels apart from the chart on show, ${(png.legendApart * 100).toFixed(2)} % by the legend`);
    }
    lab.assertClean();
  } finally {
    await lab.close();
  }
});
