// One window inside the page, built from the laboratory's catalogue: its frame and title bar, its
// drawn elements, its parts as a screen reader and the keyboard meet them, and its readouts.
'use strict';

(function (page) {
  const { px, place, fontOf, captionSizeTwips, measurerFor, lineHeightTwips, fetchPictures, showNode, setAttr } = page;

  class WindowView {
    constructor(index) {
      this.index = index;
      this.frameInfo = page.LabClass.windowFrame(index);
      this.rows = page.LabClass.catalogue(index);
      this.parts = page.LabClass.parts(index);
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
      close.addEventListener('click', () => page.call(() => page.lab.closedByUser(this.index)));
      close.addEventListener('pointerdown', (e) => e.stopPropagation());
      bar.append(title, close);
      frame.append(bar);
      page.dragByTitleBar(this, bar);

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
        page.resizeByGrip(this, grip);
      }
      page.listenToPointer(this);
      page.listenToKeys(this);
      // Pressed anywhere, the window comes forward and takes the keyboard, as a desktop's
      // active window does; a readout that has the keyboard keeps it.
      frame.addEventListener('pointerdown', () => {
        page.raise(this);
        if (!frame.contains(document.activeElement)) {
          client.focus({ preventScroll: true });
        }
      }, true);
      frame.addEventListener('focusin', () => page.raise(this));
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
      node.style.font = fontOf(row, captionSizeTwips(row) / page.TWIPS_PER_PIXEL);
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
      const lines = page.LabClass.wrapText(row.text, row.rect.width, measurerFor(row));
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
      input.style.fontSize = Math.round(row.points * page.PIXELS_PER_POINT) + 'px';
      input.style.fontWeight = row.bold ? 'bold' : 'normal';
      input.style.textAlign = row.centred ? 'center' : 'left';
      input.style.zIndex = String(this.rows.length - element);
      // What the student types belongs to the laboratory until the next refresh writes over it.
      input.addEventListener('input', () => page.call(() => page.lab.type(this.index, element, input.value)));
      input.addEventListener('focus', () => page.lab.fieldFocus(this.index, element));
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
      const visible = page.lab.isVisible(this.index, i);
      if (visible) {
        fetchPictures(node);
        if (this.rows[i].kind === 'caption') {
          this.layOutCaption(node, this.rows[i]);
        }
      }
      showNode(node, visible);
      if (this.rows[i].kind === 'readout') {
        const text = page.lab.text(this.index, i);
        if (node.value !== text) {
          node.value = text;
          // A reading longer than the display shows its leading digits, as an LED display would.
          node.scrollLeft = 0;
        }
      }
    }

    refreshParts() {
      const states = page.lab.partStates(this.index);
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
          // A knob between two stops is a slider. One that turns on without end is a spin button:
          // a value stepped up and down with no least and no most (a slider without them would be
          // read as going from 0 to 100, with its value held inside that).
          const stops = Boolean(v) && v.least !== undefined;
          if (v) {
            setAttr(node, 'role', stops ? 'slider' : 'spinbutton');
          }
          setAttr(node, 'aria-valuenow', v ? String(v.now) : null);
          setAttr(node, 'aria-valuemin', stops ? String(v.least) : null);
          setAttr(node, 'aria-valuemax', stops ? String(v.most) : null);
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
        x: Math.floor((clientX - box.left) * scaleX * page.TWIPS_PER_PIXEL),
        y: Math.floor((clientY - box.top) * scaleY * page.TWIPS_PER_PIXEL),
      };
    }

    updateCursor(point) {
      const shape = page.lab.cursorAt(this.index, point.x, point.y);
      if (this.client.dataset.cursor !== shape) {
        this.client.dataset.cursor = shape;
      }
    }

    focusPart() {
      const part = page.lab.focus(this.index);
      const node = part >= 0 ? this.partNodes[part] : null;
      if (node && document.activeElement !== node) {
        node.focus({ preventScroll: true });
      } else if (!node && !this.frame.contains(document.activeElement)) {
        this.client.focus({ preventScroll: true });
      }
    }
  }

  page.WindowView = WindowView;
})(window.labPage);
