// Calling the laboratory and showing what changed: the windows it shows or hides, the elements it
// redrew, the parts' states, what it announces and its end.
'use strict';

(function (page) {
  // The student's input: a knob's value may change before anything shows, so the parts are read
  // afresh after every call.
  function call(action) {
    action();
    applyChanges(true);
  }

  function applyChanges(partsMayChange) {
    const changes = page.lab.takeChanges();
    for (const [what, index] of changes.windows) {
      if (what === 'show') {
        page.showWindow(index);
      } else if (what === 'hide') {
        page.hideWindow(index);
      } else if (what === 'discard') {
        page.discardWindow(index);
      }
    }
    const touched = new Set();
    for (const [index, element] of changes.elements) {
      const view = page.views[index];
      if (view) {
        view.refreshElement(element);
        touched.add(index);
      }
    }
    if (partsMayChange || touched.size > 0) {
      // Every part's description reads the bench: a change anywhere may change it.
      page.views.forEach((v) => v && v.refreshParts());
    }
    if (changes.notebook) {
      page.notebookChanged();
    }
    if (changes.announcement) {
      page.announce(changes.announcement);
    }
    if (changes.ended) {
      page.endProgram();
    }
  }

  Object.assign(page, { call, applyChanges });
})(window.labPage);
