// The mouse, a finger and a pen over a window, passed on to the laboratory's input rule in twips.
'use strict';

(function (page) {
  // Mouse buttons as the laboratory numbers them (left, middle, right as the browser counts).
  const BUTTON_CODES = [1, 4, 2];

  // A readout: the student types into it, and the pointer there is the field's own.
  function isField(target) {
    return target instanceof HTMLInputElement;
  }

  function listenToPointer(view) {
    const client = view.client;
    const w = view.index;

    // The mouse: its own events carry the click count, which tells a double click.
    client.addEventListener('mousedown', (e) => {
      if (isField(e.target)) {
        return;
      }
      e.preventDefault();
      // A click brings the window forward, but never takes the keyboard out of a readout.
      if (!view.frame.contains(document.activeElement)) {
        client.focus({ preventScroll: true });
      }
      const code = BUTTON_CODES[e.button];
      if (!code) {
        return;
      }
      const p = view.twipsAt(e.clientX, e.clientY);
      const second = e.detail >= 2 && e.detail % 2 === 0;
      page.call(() => (second ? page.lab.doubleClick(w, p.x, p.y, code) : page.lab.press(w, p.x, p.y, code)));
      view.updateCursor(p);
      if (view.dragging === 0) {
        // While a button is held the window hears of the mouse wherever it goes.
        document.addEventListener('mousemove', view.onDragMove);
        document.addEventListener('mouseup', view.onDragUp);
      }
      view.dragging |= 1 << e.button;
    });
    view.onDragMove = (e) => {
      const p = view.twipsAt(e.clientX, e.clientY);
      page.call(() => page.lab.move(w, p.x, p.y));
      view.updateCursor(p);
    };
    view.onDragUp = (e) => {
      const code = BUTTON_CODES[e.button];
      if (!code || !(view.dragging & (1 << e.button))) {
        return;
      }
      view.dragging &= ~(1 << e.button);
      if (view.dragging === 0) {
        document.removeEventListener('mousemove', view.onDragMove);
        document.removeEventListener('mouseup', view.onDragUp);
      }
      const p = view.twipsAt(e.clientX, e.clientY);
      page.call(() => page.lab.release(w, p.x, p.y, code));
      if (page.views[w] === view) {
        view.updateCursor(p);
      }
    };
    client.addEventListener('mousemove', (e) => {
      if (view.dragging !== 0 || isField(e.target)) {
        return;
      }
      const p = view.twipsAt(e.clientX, e.clientY);
      page.call(() => page.lab.move(w, p.x, p.y));
      view.updateCursor(p);
    });
    client.addEventListener('contextmenu', (e) => e.preventDefault());

    // A finger or a pen has no second button: the laboratory's touch rule decides which button a
    // touch presses, from where it moves and how long it is held.
    let touchId = null;
    client.addEventListener('pointerdown', (e) => {
      if (e.pointerType === 'mouse' || isField(e.target) || touchId !== null) {
        return;
      }
      e.preventDefault(); // no mouse events of the browser's own making follow
      touchId = e.pointerId;
      client.setPointerCapture(e.pointerId);
      if (!view.frame.contains(document.activeElement)) {
        client.focus({ preventScroll: true });
      }
      const p = view.twipsAt(e.clientX, e.clientY);
      page.call(() => page.lab.touchDown(w, p.x, p.y, e.timeStamp));
      view.updateCursor(p);
    });
    client.addEventListener('pointermove', (e) => {
      if (e.pointerId !== touchId) {
        return;
      }
      const p = view.twipsAt(e.clientX, e.clientY);
      page.call(() => page.lab.touchMove(w, p.x, p.y, e.timeStamp));
    });
    client.addEventListener('pointerup', (e) => {
      if (e.pointerId !== touchId) {
        return;
      }
      touchId = null;
      const p = view.twipsAt(e.clientX, e.clientY);
      page.call(() => page.lab.touchUp(w, p.x, p.y, e.timeStamp));
    });
    client.addEventListener('pointercancel', (e) => {
      if (e.pointerId !== touchId) {
        return;
      }
      touchId = null;
      page.call(() => page.lab.touchCancel(w));
    });
  }

  Object.assign(page, { isField, listenToPointer });
})(window.labPage);
