// The README's picture of the page: the bench in headless Chromium at zoom 100%, measuring with
// the 365 nm filter, cut to the bench's window.
//
//   node tests/web/screenshot.js [OUT.png]     (default docs/screenshots/web-bench.png)
'use strict';

const path = require('node:path');
const { Lab, repo } = require('./harness');

async function main() {
  const out = path.resolve(process.argv[2] || path.join(repo, 'docs', 'screenshots', 'web-bench.png'));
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

main().catch((e) => { console.error(e); process.exit(1); });
