// The bench as a web page. Every rule is the laboratory's own, compiled to WebAssembly (labweb.js):
// this script builds each window from the laboratory's catalogue, passes the student's mouse,
// touch and keys on to it, and shows what it reports. It decides nothing about the laboratory.
'use strict';

(function () {
  const TWIPS_PER_PIXEL = 15;
  const TWIPS_PER_POINT = 20;
  const PIXELS_PER_POINT = 96 / 72;
  const TICK_MS = 100;
  // Where a window with no place of its own first opens, from the bench's top left corner.
  const CASCADE_PX = 40;
  const FONT_FAMILIES = { song: 'LabSong', zhongsong: 'LabZhongsong' };
  // Mouse buttons as the laboratory numbers them (left, middle, right as the browser counts).
  const BUTTON_CODES = [1, 4, 2];
  // How long an announcement stays in its live region before the region is free for another.
  const ANNOUNCEMENT_KEPT_MS = 1000;
  // The pictures kept hidden for later are asked for once the browser is idle, or after this long.
  const LATER_PICTURES_WAIT_MS = 2000;

  const desktop = document.getElementById('desktop');
  const liveRegions = [...document.getElementById('announcer').querySelectorAll('[aria-live]')];
  const liveRegionSaidAt = liveRegions.map(() => -Infinity);

  let lab = null;
  let LabClass = null;
  const views = [];
  const places = [];
  let frontZ = 1;
  let timer = 0;

  function px(twips) {
    return twips / TWIPS_PER_PIXEL;
  }

  function place(node, rect) {
    node.style.left = px(rect.left) + 'px';
    node.style.top = px(rect.top) + 'px';
    node.style.width = px(rect.width) + 'px';
    node.style.height = px(rect.height) + 'px';
  }

  function fontOf(row, sizePx) {
    return (row.bold ? 'bold ' : '') + sizePx + 'px ' + FONT_FAMILIES[row.face];
  }

  // The captions' font as the desktop sets it: a pixel size of the points in twips, rounded.
  function captionSizeTwips(row) {
    return Math.round(row.points * TWIPS_PER_POINT);
  }

  // Text measured in twips, with the caption's font at its size in twips.
  const measureCanvas = document.createElement('canvas').getContext('2d');
  function measurerFor(row) {
    measureCanvas.font = fontOf(row, captionSizeTwips(row));
    measureCanvas.fontKerning = 'none';
    return (piece) => measureCanvas.measureText(piece).width;
  }
  // A caption's line height: its font's ascent and descent, as the desktop steps its lines.
  function lineHeightTwips(row) {
    measureCanvas.font = fontOf(row, captionSizeTwips(row));
    const m = measureCanvas.measureText('光');
    return m.fontBoundingBoxAscent + m.fontBoundingBoxDescent;
  }

  // ---- One window inside the page ------------------------------------------------------------

  class WindowView {
    constructor(index) {
      this.index = index;
      this.frameInfo = LabClass.windowFrame(index);
      this.rows = LabClass.catalogue(index);
      this.parts = LabClass.parts(index);
      this.kind = index === 0 ? 'bench' : this.frameInfo.alert ? 'reminder' : 'filter-box';
      this.nodes = [];
      this.partNodes = [];
      this.dragging = 0; // mouse buttons held down in this window
      this.build();
    }

    build() {
      const frameInfo = this.frameInfo;
      const frame = document.createElement('div');
      frame.className = 'window' + (frameInfo.border === 'tool' ? ' tool' : '');
      this.frame = frame;

      const bar = document.createElement('div');
      bar.className = 'titlebar';
      const title = document.createElement('span');
      title.className = 'title';
      title.textContent = frameInfo.title;
      const close = document.createElement('button');
      close.className = 'close';
      close.type = 'button';
      close.tabIndex = -1;
      close.textContent = '×';
      close.setAttribute('aria-label', '关闭');
      close.addEventListener('click', () => call(() => lab.closedByUser(this.index)));
      close.addEventListener('pointerdown', (e) => e.stopPropagation());
      bar.append(title, close);
      frame.append(bar);
      dragByTitleBar(this, bar);

      const client = document.createElement('div');
      client.className = 'client';
      client.dataset.window = this.kind;
      client.dataset.cursor = 'arrow';
      client.tabIndex = -1;
      client.style.background = frameInfo.background;
      client.style.width = px(frameInfo.clientWidth) + 'px';
      client.style.height = px(frameInfo.clientHeight) + 'px';
      // A reminder is an alert that says its message; the bench and the filter box are windows
      // that keep their own keys.
      client.setAttribute('role', frameInfo.alert ? 'alert' : 'application');
      client.setAttribute('aria-label', frameInfo.label);
      if (frameInfo.message) {
        client.setAttribute('aria-description', frameInfo.message);
      }
      frame.append(client);
      this.client = client;

      const scene = document.createElement('div');
      scene.className = 'scene';
      scene.setAttribute('aria-hidden', 'true');
      const parts = document.createElement('div');
      parts.className = 'parts';
      client.append(scene, parts);

      // Stacked by z-index; in the document, the texts to read come last and in reading order,
      // so that the window's text reads as the parts do.
      const count = this.rows.length;
      const reading = [];
      this.parts.forEach((part) => {
        if (part.role === 'text') {
          reading.push(...part.elements);
        }
      });
      const order = this.rows.map((row, i) => i).filter((i) => !reading.includes(i)).concat(reading);
      this.nodes = this.rows.map((row) => this.elementNode(row));
      for (const i of order) {
        const node = this.nodes[i];
        if (node && this.rows[i].kind !== 'readout') {
          node.style.zIndex = String(count - i);
          scene.append(node);
        }
      }
      this.parts.forEach((part, p) => {
        const node = this.partNode(part, p);
        this.partNodes.push(node);
        if (node) {
          parts.append(node);
        }
      });
      parts.style.zIndex = String(count + 1);
      scene.style.zIndex = '0';

      if (frameInfo.border === 'sizable') {
        const grip = document.createElement('div');
        grip.className = 'grip';
        frame.append(grip);
        resizeByGrip(this, grip);
      }
      listenToPointer(this);
      listenToKeys(this);
      // Pressed anywhere, the window comes forward and takes the keyboard, as a desktop's
      // active window does; a readout that has the keyboard keeps it.
      frame.addEventListener('pointerdown', () => {
        raise(this);
        if (!frame.contains(document.activeElement)) {
          client.focus({ preventScroll: true });
        }
      }, true);
      frame.addEventListener('focusin', () => raise(this));
      this.refresh();
    }

    elementNode(row) {
      let node;
      switch (row.kind) {
        case 'picture': {
          node = document.createElement('div');
          node.className = 'element picture';
          const img = document.createElement('img');
          // Fetched when first shown, or once the bench stands complete: the pictures on show
          // come first.
          img.dataset.src = 'pictures/' + row.picture + '.svg';
          img.alt = '';
          img.draggable = false;
          node.append(img);
          break;
        }
        case 'caption':
          node = this.captionNode(row);
          break;
        case 'shape':
          node = document.createElement('div');
          node.className = 'element shape';
          node.style.background = row.foreground;
          break;
        case 'line':
          return this.lineNode(row);
        case 'readout':
          return null; // a readout is a part: made with the parts
        default:
          return null; // hotspots draw nothing
      }
      place(node, row.rect);
      if (row.framed) {
        node.classList.add('framed');
      }
      return node;
    }

    captionNode(row) {
      const node = document.createElement('div');
      node.className = 'element caption' + (row.centred ? ' centred' : '');
      node.style.font = fontOf(row, captionSizeTwips(row) / TWIPS_PER_PIXEL);
      node.style.color = row.foreground;
      if (row.opaque) {
        node.style.background = row.background;
      }
      return node;
    }

    // A caption's lines, broken when it first shows: most captions wait hidden for the pointer.
    layOutCaption(node, row) {
      if (node.dataset.laidOut) {
        return;
      }
      node.dataset.laidOut = 'yes';
      const lineHeight = lineHeightTwips(row);
      const lines = LabClass.wrapText(row.text, row.rect.width, measurerFor(row));
      lines.forEach((text, i) => {
        const line = document.createElement('div');
        line.className = 'line';
        line.textContent = row.centred ? text.trim() : text;
        line.style.top = px(i * lineHeight) + 'px';
        line.style.height = px(lineHeight) + 'px';
        line.style.lineHeight = px(lineHeight) + 'px';
        node.append(line);
      });
    }

    lineNode(row) {
      const ns = 'http://www.w3.org/2000/svg';
      const svg = document.createElementNS(ns, 'svg');
      svg.setAttribute('class', 'line-drawing');
      svg.setAttribute('width', String(px(this.frameInfo.clientWidth)));
      svg.setAttribute('height', String(px(this.frameInfo.clientHeight)));
      const line = document.createElementNS(ns, 'line');
      line.setAttribute('x1', String(px(row.from.x)));
      line.setAttribute('y1', String(px(row.from.y)));
      line.setAttribute('x2', String(px(row.to.x)));
      line.setAttribute('y2', String(px(row.to.y)));
      line.setAttribute('stroke', row.foreground);
      line.setAttribute('stroke-width', String(row.lineWidth));
      line.setAttribute('stroke-linecap', 'round');
      svg.append(line);
      return svg;
    }

    partNode(part, p) {
      if (part.role === 'readout') {
        return this.readoutNode(part);
      }
      const node = document.createElement('div');
      node.className = 'part';
      place(node, part.rect);
      if (part.role === 'text') {
        // Text to read, named by its own words: the caption beneath is only drawn.
        node.setAttribute('role', 'note');
        node.setAttribute('aria-label', part.name);
        return node;
      }
      node.tabIndex = -1;
      node.dataset.part = String(p);
      node.setAttribute('aria-label', part.name);
      node.setAttribute('role', { button: 'button', knob: 'slider', graphic: 'img' }[part.role]);
      return node;
    }

    readoutNode(part) {
      const element = part.elements[0];
      const row = this.rows[element];
      const input = document.createElement('input');
      input.type = 'text';
      input.className = 'readout';
      input.spellcheck = false;
      input.autocomplete = 'off';
      input.setAttribute('aria-label', part.name);
      input.dataset.element = String(element);
      place(input, row.rect);
      input.style.color = row.foreground;
      input.style.background = row.background;
      input.style.fontSize = Math.round(row.points * PIXELS_PER_POINT) + 'px';
      input.style.fontWeight = row.bold ? 'bold' : 'normal';
      input.style.textAlign = row.centred ? 'center' : 'left';
      input.style.zIndex = String(this.rows.length - element);
      // What the student types belongs to the laboratory until the next refresh writes over it.
      input.addEventListener('input', () => call(() => lab.type(this.index, element, input.value)));
      input.addEventListener('focus', () => lab.fieldFocus(this.index, element));
      this.nodes[element] = input;
      return input;
    }

    // Everything as the laboratory has it now.
    refresh() {
      this.rows.forEach((row, i) => this.refreshElement(i));
      this.refreshParts();
    }

    refreshElement(i) {
      const node = this.nodes[i];
      if (!node) {
        return;
      }
      const visible = lab.isVisible(this.index, i);
      if (visible) {
        fetchPictures(node);
        if (this.rows[i].kind === 'caption') {
          this.layOutCaption(node, this.rows[i]);
        }
      }
      showNode(node, visible);
      if (this.rows[i].kind === 'readout') {
        const text = lab.text(this.index, i);
        if (node.value !== text) {
          node.value = text;
          // A reading longer than the display shows its leading digits, as an LED display would.
          node.scrollLeft = 0;
        }
      }
    }

    refreshParts() {
      const states = lab.partStates(this.index);
      states.forEach((state, p) => {
        const node = this.partNodes[p];
        if (!node) {
          return;
        }
        if (this.parts[p].role !== 'readout') {
          showNode(node, state.showing);
        }
        if (this.parts[p].role === 'readout' || this.parts[p].role === 'text') {
          return;
        }
        setAttr(node, 'aria-description', state.description || null);
        if (this.parts[p].role === 'knob') {
          const v = state.value;
          setAttr(node, 'aria-valuenow', v ? String(v.now) : null);
          setAttr(node, 'aria-valuemin', v ? String(v.least) : null);
          setAttr(node, 'aria-valuemax', v ? String(v.most) : null);
          setAttr(node, 'aria-valuetext', state.description || null);
        }
      });
    }

    // The client area's own point for a place on the screen, in twips.
    twipsAt(clientX, clientY) {
      const box = this.client.getBoundingClientRect();
      const scaleX = box.width > 0 ? this.client.offsetWidth / box.width : 1;
      const scaleY = box.height > 0 ? this.client.offsetHeight / box.height : 1;
      return {
        x: Math.floor((clientX - box.left) * scaleX * TWIPS_PER_PIXEL),
        y: Math.floor((clientY - box.top) * scaleY * TWIPS_PER_PIXEL),
      };
    }

    updateCursor(point) {
      const shape = lab.cursorAt(this.index, point.x, point.y);
      if (this.client.dataset.cursor !== shape) {
        this.client.dataset.cursor = shape;
      }
    }

    focusPart() {
      const part = lab.focus(this.index);
      const node = part >= 0 ? this.partNodes[part] : null;
      if (node && document.activeElement !== node) {
        node.focus({ preventScroll: true });
      } else if (!node && !this.frame.contains(document.activeElement)) {
        this.client.focus({ preventScroll: true });
      }
    }
  }

  function fetchPictures(root) {
    for (const img of root.querySelectorAll('img[data-src]')) {
      img.src = img.dataset.src;
      img.removeAttribute('data-src');
    }
  }

  // HTML elements and the lines' SVG drawings alike.
  function showNode(node, visible) {
    const hidden = node.hasAttribute('hidden');
    if (hidden !== visible) {
      return;
    }
    if (visible) {
      node.removeAttribute('hidden');
      node.style.display = '';
    } else {
      node.setAttribute('hidden', '');
      node.style.display = 'none';
    }
  }

  function setAttr(node, name, value) {
    if (value === null) {
      if (node.hasAttribute(name)) {
        node.removeAttribute(name);
      }
    } else if (node.getAttribute(name) !== value) {
      node.setAttribute(name, value);
    }
  }

  // ---- Windows: shown, hidden, thrown away, moved, raised ------------------------------------

  function raise(view) {
    if (view.frame.style.zIndex !== String(frontZ)) {
      view.frame.style.zIndex = String(++frontZ);
    }
    views.forEach((v) => v && v.frame.classList.toggle('inactive', v !== view));
  }

  function centreInPage(view) {
    const width = view.frame.offsetWidth;
    const height = view.frame.offsetHeight;
    const left = Math.max(0, Math.round((window.innerWidth - width) / 2));
    const top = Math.max(0, Math.round((window.innerHeight - height) / 2));
    return { left, top };
  }

  function defaultPlace(view) {
    const bench = views[0];
    const left = bench ? parseFloat(bench.frame.style.left) : 0;
    const top = bench ? parseFloat(bench.frame.style.top) : 0;
    return { left: left + CASCADE_PX, top: top + CASCADE_PX };
  }

  function showWindow(index) {
    let view = views[index];
    const fresh = !view;
    if (fresh) {
      view = views[index] = new WindowView(index);
    }
    if (!view.frame.isConnected) {
      desktop.append(view.frame);
      view.refresh();
      const at = places[index] || (view.frameInfo.centred ? centreInPage(view) : defaultPlace(view));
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

  function endProgram() {
    clearInterval(timer);
    views.forEach((v) => v && v.frame.remove());
    views.length = 0;
    const note = document.createElement('p');
    note.className = 'ended';
    note.textContent = '实验已结束。';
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
        call(() => lab.resized(view.index, w * TWIPS_PER_PIXEL, h * TWIPS_PER_PIXEL));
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

  // ---- The mouse, a finger and a pen ---------------------------------------------------------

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
      call(() => (second ? lab.doubleClick(w, p.x, p.y, code) : lab.press(w, p.x, p.y, code)));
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
      call(() => lab.move(w, p.x, p.y));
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
      call(() => lab.release(w, p.x, p.y, code));
      if (views[w] === view) {
        view.updateCursor(p);
      }
    };
    client.addEventListener('mousemove', (e) => {
      if (view.dragging !== 0 || isField(e.target)) {
        return;
      }
      const p = view.twipsAt(e.clientX, e.clientY);
      call(() => lab.move(w, p.x, p.y));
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
      call(() => lab.touchDown(w, p.x, p.y, e.timeStamp));
      view.updateCursor(p);
    });
    client.addEventListener('pointermove', (e) => {
      if (e.pointerId !== touchId) {
        return;
      }
      const p = view.twipsAt(e.clientX, e.clientY);
      call(() => lab.touchMove(w, p.x, p.y, e.timeStamp));
    });
    client.addEventListener('pointerup', (e) => {
      if (e.pointerId !== touchId) {
        return;
      }
      touchId = null;
      const p = view.twipsAt(e.clientX, e.clientY);
      call(() => lab.touchUp(w, p.x, p.y, e.timeStamp));
    });
    client.addEventListener('pointercancel', (e) => {
      if (e.pointerId !== touchId) {
        return;
      }
      touchId = null;
      call(() => lab.touchCancel(w));
    });
  }

  // ---- The keyboard --------------------------------------------------------------------------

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
      if (!tab && isField(e.target)) {
        return;
      }
      if (tab) {
        e.preventDefault(); // Tab stays within the window, in the laboratory's order
      }
      let used = false;
      call(() => { used = lab.key(view.index, key); });
      if (used) {
        e.preventDefault();
        // The focus follows the laboratory's, unless the key brought another window forward.
        if (views[view.index] === view && frontView() === view) {
          view.focusPart();
        }
      }
    };
    view.frame.addEventListener('keydown', view.onKey);
    view.client.addEventListener('focus', () => lab.fieldFocus(view.index, -1));
  }

  // ---- Calling the laboratory and showing what changed ---------------------------------------

  // The student's input: a knob's value may change before anything shows, so the parts are read
  // afresh after every call.
  function call(action) {
    action();
    applyChanges(true);
  }

  function applyChanges(partsMayChange) {
    const changes = lab.takeChanges();
    for (const [what, index] of changes.windows) {
      if (what === 'show') {
        showWindow(index);
      } else if (what === 'hide') {
        hideWindow(index);
      } else if (what === 'discard') {
        discardWindow(index);
      }
    }
    const touched = new Set();
    for (const [index, element] of changes.elements) {
      const view = views[index];
      if (view) {
        view.refreshElement(element);
        touched.add(index);
      }
    }
    if (partsMayChange || touched.size > 0) {
      // Every part's description reads the bench: a change anywhere may change it.
      views.forEach((v) => v && v.refreshParts());
    }
    if (changes.announcement) {
      announce(changes.announcement);
    }
    if (changes.ended) {
      endProgram();
    }
  }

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

  function tick() {
    lab.tick();
    let held = false;
    views.forEach((v) => {
      if (v && lab.touchIsDown(v.index)) {
        lab.touchHeld(v.index, performance.now());
        held = true;
      }
    });
    applyChanges(held);
  }

  // A key with the focus nowhere, as when the part that had it was hidden, goes to the window in
  // front, as the keyboard of a desktop goes to the active window.
  document.addEventListener('keydown', (e) => {
    if (e.target !== document.body && e.target !== document.documentElement) {
      return;
    }
    const front = frontView();
    if (front) {
      front.onKey(e);
    }
  });

  async function start() {
    // The captions are broken into lines by the measure of their own fonts: those load while the
    // laboratory starts.
    const [module] = await Promise.all([
      createLaboratoryModule(),
      ...Object.values(FONT_FAMILIES).map((family) => document.fonts.load('20px ' + family)),
    ]);
    LabClass = module.Laboratory;
    lab = new LabClass();
    const bench = views[0] = new WindowView(0);
    document.title = bench.frameInfo.label;
    desktop.append(bench.frame);
    const at = centreInPage(bench);
    bench.frame.style.left = at.left + 'px';
    bench.frame.style.top = at.top + 'px';
    raise(bench);
    bench.client.focus({ preventScroll: true });
    applyChanges(true);
    timer = setInterval(tick, TICK_MS);
    // The pictures not on show yet follow once the bench is drawn and the browser has a moment.
    const fetchLater = () => views.forEach((v) => v && fetchPictures(v.frame));
    requestAnimationFrame(() => setTimeout(() => {
      if (window.requestIdleCallback) {
        requestIdleCallback(fetchLater, { timeout: LATER_PICTURES_WAIT_MS });
      } else {
        setTimeout(fetchLater, LATER_PICTURES_WAIT_MS);
      }
    }));
  }

  start();
})();
