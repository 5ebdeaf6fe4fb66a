// The keyboard: the keys the laboratory knows, passed on to its keyboard rule, and the focus that
// follows the laboratory's.
'use strict';

(function (page) {
  // The keys the laboratory knows, by the browser's names of the keys that give them.
  function labKey(e) {
    if (e.ctrlKey || e.altKey || e.metaKey) {
      return null;
    }
    switch (e.key) {
      case 'Tab': return e.shiftKey ? 'BackTab' : 'Tab';
      case ' ': return 'Space';
      case 'Enter': return 'Enter';
      case 'ArrowRight': case 'ArrowUp': case '+': case '=': return 'Increase';
      case 'ArrowLeft': case 'ArrowDown': case '-': return 'Decrease';
      case 'Escape': return 'Escape';
      default: return null;
    }
  }

  function listenToKeys(view) {
    view.onKey = (e) => {
      const key = labKey(e);
      if (!key) {
        return;
      }
      const tab = key === 'Tab' || key === 'BackTab';
      // Any other key in a readout is the readout's own.
      if (!tab && page.isField(e.target)) {
        return;
      }
      if (tab) {
        e.preventDefault(); // Tab stays within the window, in the laboratory's order
      }
      let used = false;
      page.call(() => { used = page.lab.key(view.index, key); });
      if (used) {
        e.preventDefault();
        // The focus follows the laboratory's, unless the key brought another window forward.
        if (page.views[view.index] === view && page.frontView() === view) {
          view.focusPart();
        }
      }
    };
    view.frame.addEventListener('keydown', view.onKey);
    view.client.addEventListener('focus', () => page.lab.fieldFocus(view.index, -1));
  }

  // A key with the focus nowhere, as when the part that had it was hidden, goes to the window in
  // front, as the keyboard of a desktop goes to the active window.
  document.addEventListener('keydown', (e) => {
    if (e.target !== document.body && e.target !== document.documentElement) {
      return;
    }
    const front = page.frontView();
    if (front) {
      front.onKey(e);
    }
  });

  page.listenToKeys = listenToKeys;
})(window.labPage);
