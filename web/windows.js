// The windows inside the page: shown, hidden, thrown away, placed, raised, dragged by their title
// bars and resized by their grips.
'use strict';

(function (page) {
  // Where a window with no place of its own first opens, from the bench's top left corner.
  const CASCADE_PX = 40;

  const desktop = document.getElementById('desktop');
  // Each window's view by the laboratory's number, while it has one, and where a hidden window
  // stood.
  const views = [];
  const places = [];
  let frontZ = 1;

  function raise(view) {
    if (view.frame.style.zIndex !== String(frontZ)) {
      view.frame.style.zIndex = String(++frontZ);
    }
    views.forEach((v) => v && v.frame.classList.toggle('inactive', v !== view));
  }

  // A window of the page's own, such as the notebook's, brought in front of the laboratory's.
  function raiseFrame(frame) {
    if (frame.style.zIndex !== String(frontZ)) {
      frame.style.zIndex = String(++frontZ);
    }
    views.forEach((v) => v && v.frame.classList.add('inactive'));
  }

  function centreInPage(view) {
    const width = view.frame.offsetWidth;
    const height = view.frame.offsetHeight;
    const left = Math.max(0, Math.round((window.innerWidth - width) / 2));
    const top = Math.max(0, Math.round((window.innerHeight - height) / 2));
    return { left, top };
  }

  function defaultPlace() {
    const bench = views[0];
    const left = bench ? parseFloat(bench.frame.style.left) : 0;
    const top = bench ? parseFloat(bench.frame.style.top) : 0;
    return { left: left + CASCADE_PX, top: top + CASCADE_PX };
  }

  // The bench, the first window: centred in the page, in front, with the keyboard.
  function openBench() {
    const bench = views[0] = new page.WindowView(0);
    document.title = bench.frameInfo.label;
    desktop.append(bench.frame);
    const at = centreInPage(bench);
    bench.frame.style.left = at.left + 'px';
    bench.frame.style.top = at.top + 'px';
    raise(bench);
    bench.client.focus({ preventScroll: true });
  }

  function showWindow(index) {
    let view = views[index];
    const fresh = !view;
    if (fresh) {
      view = views[index] = new page.WindowView(index);
    }
    if (!view.frame.isConnected) {
      desktop.append(view.frame);
      view.refresh();
      const at = places[index] || (view.frameInfo.centred ? centreInPage(view) : defaultPlace());
      view.frame.style.left = at.left + 'px';
      view.frame.style.top = at.top + 'px';
    }
    raise(view);
    view.client.focus({ preventScroll: true });
  }

  function hideWindow(index) {
    const view = views[index];
    if (view && view.frame.isConnected) {
      places[index] = { left: parseFloat(view.frame.style.left), top: parseFloat(view.frame.style.top) };
      view.frame.remove();
      focusFront();
    }
  }

  function discardWindow(index) {
    const view = views[index];
    places[index] = null;
    views[index] = null;
    if (view) {
      view.frame.remove();
      focusFront();
    }
  }

  function frontView() {
    let front = null;
    views.forEach((v) => {
      if (v && v.frame.isConnected && (!front || Number(v.frame.style.zIndex) > Number(front.frame.style.zIndex))) {
        front = v;
      }
    });
    return front;
  }

  // The window on top takes the keyboard when the one that had it goes.
  function focusFront() {
    const front = frontView();
    if (front) {
      raise(front);
      front.focusPart();
    }
  }

  // Every window gone, and a note in their place.
  function closeAllWindows(note) {
    views.forEach((v) => v && v.frame.remove());
    views.length = 0;
    desktop.append(note);
  }

  function dragByTitleBar(view, bar) {
    bar.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) {
        return;
      }
      e.preventDefault();
      bar.setPointerCapture(e.pointerId);
      const startX = e.clientX;
      const startY = e.clientY;
      const left = parseFloat(view.frame.style.left) || 0;
      const top = parseFloat(view.frame.style.top) || 0;
      const onMove = (m) => {
        view.frame.style.left = Math.round(left + m.clientX - startX) + 'px';
        view.frame.style.top = Math.max(0, Math.round(top + m.clientY - startY)) + 'px';
      };
      const onUp = () => {
        bar.removeEventListener('pointermove', onMove);
        bar.removeEventListener('pointerup', onUp);
        bar.removeEventListener('pointercancel', onUp);
      };
      bar.addEventListener('pointermove', onMove);
      bar.addEventListener('pointerup', onUp);
      bar.addEventListener('pointercancel', onUp);
    });
  }

  function resizeByGrip(view, grip) {
    grip.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      e.stopPropagation();
      grip.setPointerCapture(e.pointerId);
      const startX = e.clientX;
      const startY = e.clientY;
      const width = view.client.offsetWidth;
      const height = view.client.offsetHeight;
      const onMove = (m) => {
        const w = Math.max(1, Math.round(width + m.clientX - startX));
        const h = Math.max(1, Math.round(height + m.clientY - startY));
        view.client.style.width = w + 'px';
        view.client.style.height = h + 'px';
        page.call(() => page.lab.resized(view.index, w * page.TWIPS_PER_PIXEL, h * page.TWIPS_PER_PIXEL));
      };
      const onUp = () => {
        grip.removeEventListener('pointermove', onMove);
        grip.removeEventListener('pointerup', onUp);
        grip.removeEventListener('pointercancel', onUp);
      };
      grip.addEventListener('pointermove', onMove);
      grip.addEventListener('pointerup', onUp);
      grip.addEventListener('pointercancel', onUp);
    });
  }

  Object.assign(page, {
    views, raise, raiseFrame, openBench, showWindow, hideWindow, discardWindow, frontView, closeAllWindows,
    dragByTitleBar, resizeByGrip,
  });
})(window.labPage);
