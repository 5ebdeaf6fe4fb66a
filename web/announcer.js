// Telling a screen reader what changed, through the page's polite live regions.
'use strict';

(function (page) {
  // How long an announcement stays in its live region before the region is free for another.
  const ANNOUNCEMENT_KEPT_MS = 1000;

  const liveRegions = [...document.getElementById('announcer').querySelectorAll('[aria-live]')];
  const liveRegionSaidAt = liveRegions.map(() => -Infinity);

  // Each announcement goes into a live region of its own, an empty one if there is one, else the
  // one written longest ago, and is cleared from it later: one said just before, in the same
  // moment, is not written over.
  function announce(text) {
    let r = liveRegions.findIndex((region) => region.childNodes.length === 0);
    if (r < 0) {
      r = liveRegionSaidAt.indexOf(Math.min(...liveRegionSaidAt));
    }
    const region = liveRegions[r];
    const said = document.createElement('div');
    said.textContent = text;
    region.replaceChildren(said);
    const at = performance.now();
    liveRegionSaidAt[r] = at;
    setTimeout(() => {
      if (liveRegionSaidAt[r] === at) {
        region.replaceChildren();
      }
    }, ANNOUNCEMENT_KEPT_MS);
  }

  page.announce = announce;
})(window.labPage);
