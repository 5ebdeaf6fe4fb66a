// The README's pictures of the page, in headless Chromium at zoom 100%: the bench measuring with
// the 365 nm filter, cut to the bench's window; and the page with the lab notebook open after the
// guide's experiment.
//
//   node tests/web/screenshot.js [OUT.png]            (default docs/screenshots/web-bench.png)
//   node tests/web/screenshot.js notebook [OUT.png]   (default docs/screenshots/web-notebook.png)
'use strict';

const path = require('node:path');
const { Lab, readGuide, repo } = require('./harness');
const { NotebookPage } = require('./notebook_page');
const { Mouse, Student } = require('./student');

// Wide enough for the bench, centred, and the notebook's window beside it; the picture is cut to
// the two with a margin of the page around them.
const notebookViewport = { width: 2400, height: 800, deviceScaleFactor: 1 };
const margin = 12;

async function notebook(out) {
  const lab = await Lab.open({ viewport: notebookViewport });
  try {
    const book = new NotebookPage(lab);
    await book.openByButton();
    const unsaturated = await new Student(lab, new Mouse(lab), readGuide()).notebookExperiment();
    if (unsaturated.length > 0) throw new Error(`never saturated: ${unsaturated}`);
    // The filter box put away by its close button, the notebook brought forward, the pointer on
    // the bare wall.
    await lab.page.click('.window:has([data-window="filter-box"]) .close');
    await book.openByButton();
    const origin = await lab.clientOrigin('bench');
    await lab.page.mouse.move(origin.x + 600, origin.y + 60);
    await lab.settled();
    const clip = await lab.page.evaluate((m) => {
      const frames = ['bench', 'notebook'].map((w) => document.querySelector(`[data-window="${w}"]`).closest('.window').getBoundingClientRect());
      const left = Math.min(...frames.map((r) => r.left)) - m;
      const top = Math.min(...frames.map((r) => r.top)) - m;
      return {
        x: left + window.scrollX, y: top + window.scrollY,
        width: Math.max(...frames.map((r) => r.right)) + m - left,
        height: Math.max(...frames.map((r) => r.bottom)) + m - top,
      };
    }, margin);
    await lab.page.screenshot({ path: out, clip });
    lab.assertClean();
    console.log(out);
  } finally {
    await lab.close();
  }
}

async function bench(out) {
  const lab = await Lab.open({ viewport: { width: 800, height: 640, deviceScaleFactor: 1 } });
  try {
    for (const part of ['普朗克常数测试仪', 'Yes', '窗口', '窗口特写', '汞灯开关', '装有滤波片的盒子']) {
      await lab.click('bench', part);
    }
    await lab.click('filter-box', '365 nm');
    await lab.click('bench', '光罩');
    await lab.click('bench', '电流倍率');
    while ((await lab.knobMark()) < 7) await lab.click('bench', '电流倍率旋钮');
    for (let i = 0; i < 3; ++i) {
      const before = await lab.readout('电压');
      await lab.click('bench', '电压调节');
      await lab.waitForReadoutChange('电压', before);
    }
    // The pointer on the bare wall, where no part names itself.
    const origin = await lab.clientOrigin('bench');
    await lab.page.mouse.move(origin.x + 600, origin.y + 60);
    await lab.settled();
    const frame = await lab.page.$eval('[data-window="bench"]', (client) => {
      const r = client.parentElement.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    await lab.page.screenshot({ path: out, clip: frame });
    lab.assertClean();
    console.log(out);
  } finally {
    await lab.close();
  }
}

function main() {
  const [first, second] = process.argv.slice(2);
  if (first === 'notebook') {
    return notebook(path.resolve(second || path.join(repo, 'docs', 'screenshots', 'web-notebook.png')));
  }
  return bench(path.resolve(first || path.join(repo, 'docs', 'screenshots', 'web-bench.png')));
}

main().catch((e) => { console.error(e); process.exit(1); });
