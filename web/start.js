// The page's start: the laboratory's module and the captions' fonts, the bench, and the tick that
// drives the laboratory until the program ends.
'use strict';

(function (page) {
  const TICK_MS = 100;
  // The pictures kept hidden for later are asked for once the browser is idle, or after this long.
  const LATER_PICTURES_WAIT_MS = 2000;

  let timer = 0;

  function tick() {
    page.lab.tick();
    let held = false;
    page.views.forEach((v) => {
      if (v && page.lab.touchIsDown(v.index)) {
        page.lab.touchHeld(v.index, performance.now());
        held = true;
      }
    });
    page.applyChanges(held);
  }

  function endProgram() {
    clearInterval(timer);
    const note = document.createElement('p');
    note.className = 'ended';
    note.textContent = '实验已结束。';
    page.closeAllWindows(note);
  }

  async function start() {
    // The captions are broken into lines by the measure of their own fonts: those load while the
    // laboratory starts.
    const [module] = await Promise.all([
      createLaboratoryModule(),
      ...Object.values(page.FONT_FAMILIES).map((family) => document.fonts.load('20px ' + family)),
    ]);
    page.LabClass = module.Laboratory;
    page.lab = new page.LabClass();
    page.openBench();
    page.addNotebookOpener();
    page.applyChanges(true);
    timer = setInterval(tick, TICK_MS);
    // The pictures not on show yet follow once the bench is drawn and the browser has a moment.
    const fetchLater = () => page.views.forEach((v) => v && page.fetchPictures(v.frame));
    requestAnimationFrame(() => setTimeout(() => {
      if (window.requestIdleCallback) {
        requestIdleCallback(fetchLater, { timeout: LATER_PICTURES_WAIT_MS });
      } else {
        setTimeout(fetchLater, LATER_PICTURES_WAIT_MS);
      }
    }));
  }

  page.endProgram = endProgram;
  start();
})(window.labPage);
