// The notebook's two charts as SVG, drawn from the laboratory's chart data: the axes with their
// ticks and titles, each series' points and joining line, the fitted lines and the legend, in the
// colours the laboratory gives each role. Each chart carries its words for a reader who cannot
// see it; the chart of the stops says the fitted line and h. Beneath each, two buttons download the
// chart as shown: as an SVG file of its own, and as a PNG drawn from that SVG at twice its size.
'use strict';

(function (page) {
  const SVG = 'http://www.w3.org/2000/svg';
  const XML = 'http://www.w3.org/XML/1998/namespace';
  const WIDTH = 440;
  const HEIGHT = 260;
  const RIGHT_MARGIN = 18;
  const PLOT = { left: 62, right: WIDTH - RIGHT_MARGIN, top: 26, bottom: 212 };
  // The legend, as the desktop draws it: its box this far inside the plot's corner, its entries
  // this far inside the box, each a sample of the line this long and its name after the same gap.
  const LEGEND_GAP = 6;
  const LEGEND_PADDING = 6;
  const LEGEND_SAMPLE = 26;
  const LEGEND_LINE_SPACING = 2;
  const LEGEND_FILL = '#fff';
  const LEGEND_FILL_OPACITY = 230 / 255;
  const LEGEND_FRAME = '#bebebe';
  const TICK = 4;
  const MARKER = 3;
  const DASH = '6 4';
  const AXIS_COLOUR = '#000';
  const GRID_COLOUR = '#e0e0e0';
  const FONT_SIZE = 11;
  const FONT_FAMILY = 'sans-serif, LabSong';
  // Each chart's files, by its place: the name and the buttons' words, as the desktop has them.
  const EXPORTS = [
    { file: '伏安特性', label: '伏安特性图' },
    { file: '截止电压', label: '截止电压–频率图' },
  ];
  const PNG_SCALE = 2;
  const XML_DECLARATION = '<?xml version="1.0" encoding="UTF-8"?>\n';
  const ANCHORS = { start: 'left', middle: 'center', end: 'right' };
  const ROTATION = /rotate\((-?[\d.]+) (-?[\d.]+) (-?[\d.]+)\)/;

  let clipCount = 0;

  function svg(tag, attrs, text) {
    const node = document.createElementNS(SVG, tag);
    for (const [k, v] of Object.entries(attrs || {})) {
      node.setAttribute(k, String(v));
    }
    if (text !== undefined) {
      node.textContent = text;
      // The words keep their spaces, as the PNG's canvas and the legend's measure keep them (a
      // browser heeds this on each text, not on the drawing's root).
      node.setAttributeNS(XML, 'xml:space', 'preserve');
    }
    return node;
  }

  function scaleOf(axis, from, to) {
    const span = axis.max - axis.min || 1;
    return (v) => from + (v - axis.min) / span * (to - from);
  }

  function dashOf(style) {
    return style === 'dashed' ? { 'stroke-dasharray': DASH } : {};
  }

  function marker(shape, x, y, colour, filled) {
    const paint = { stroke: colour, fill: filled ? colour : '#fff', 'stroke-width': 1 };
    return shape === 'square'
      ? svg('rect', { x: x - MARKER, y: y - MARKER, width: 2 * MARKER, height: 2 * MARKER, ...paint })
      : svg('circle', { cx: x, cy: y, r: MARKER, ...paint });
  }

  function axes(root, figure, sx, sy) {
    for (const t of figure.x.ticks) {
      const x = sx(t.value);
      root.append(svg('line', { x1: x, y1: PLOT.top, x2: x, y2: PLOT.bottom, stroke: GRID_COLOUR }));
      root.append(svg('line', { x1: x, y1: PLOT.bottom, x2: x, y2: PLOT.bottom + TICK, stroke: AXIS_COLOUR }));
      root.append(svg('text', { x, y: PLOT.bottom + 16, 'text-anchor': 'middle' }, t.label));
    }
    for (const t of figure.y.ticks) {
      const y = sy(t.value);
      root.append(svg('line', { x1: PLOT.left, y1: y, x2: PLOT.right, y2: y, stroke: GRID_COLOUR }));
      root.append(svg('line', { x1: PLOT.left - TICK, y1: y, x2: PLOT.left, y2: y, stroke: AXIS_COLOUR }));
      root.append(svg('text', { x: PLOT.left - 6, y: y + 4, 'text-anchor': 'end' }, t.label));
    }
    root.append(svg('rect', {
      x: PLOT.left, y: PLOT.top, width: PLOT.right - PLOT.left, height: PLOT.bottom - PLOT.top,
      fill: 'none', stroke: AXIS_COLOUR,
    }));
    root.append(svg('text', { x: (PLOT.left + PLOT.right) / 2, y: HEIGHT - 12, 'text-anchor': 'middle' }, figure.x.title));
    const yTitleY = (PLOT.top + PLOT.bottom) / 2;
    root.append(svg('text', {
      x: 14, y: yTitleY, 'text-anchor': 'middle', transform: `rotate(-90 14 ${yTitleY})`,
    }, figure.y.title));
    root.append(svg('text', { x: (PLOT.left + PLOT.right) / 2, y: 16, 'text-anchor': 'middle', 'font-weight': 'bold' }, figure.title));
  }

  function plot(root, figure, sx, sy) {
    const clip = 'notebook-plot-' + (++clipCount);
    const defs = svg('defs');
    const clipPath = svg('clipPath', { id: clip });
    clipPath.append(svg('rect', { x: PLOT.left, y: PLOT.top, width: PLOT.right - PLOT.left, height: PLOT.bottom - PLOT.top }));
    defs.append(clipPath);
    root.append(defs);
    const inside = svg('g', { 'clip-path': `url(#${clip})` });
    for (const s of figure.series) {
      const g = svg('g', { 'data-series': s.name });
      if (s.line !== 'none' && s.points.length > 1) {
        g.append(svg('polyline', {
          points: s.points.map((p) => `${sx(p.x)},${sy(p.y)}`).join(' '),
          fill: 'none', stroke: s.colour, 'stroke-width': 1.5, ...dashOf(s.line),
        }));
      }
      for (const p of s.points) {
        g.append(marker(s.marker, sx(p.x), sy(p.y), p.colour, s.filled));
      }
      inside.append(g);
    }
    for (const l of figure.lines) {
      inside.append(svg('line', {
        x1: sx(l.from.x), y1: sy(l.from.y), x2: sx(l.to.x), y2: sy(l.to.y),
        stroke: l.colour, 'stroke-width': 1.5, 'data-line': l.name, ...dashOf(l.style),
      }));
    }
    root.append(inside);
  }

  // Where a one-pixel line falls on a pixel's middle, so that it stays sharp.
  function sharp(v) {
    return Math.floor(v) + 0.5;
  }

  // Each legend entry's width and the font's height above and below the baseline, measured in
  // the font the chart's words are drawn in (the PNG's words are drawn in it too).
  function measured(names) {
    const g = document.createElement('canvas').getContext('2d');
    g.font = `normal ${FONT_SIZE}px ${FONT_FAMILY}`;
    return names.map((name) => {
      const m = g.measureText(name);
      return { width: m.width, ascent: m.fontBoundingBoxAscent, descent: m.fontBoundingBoxDescent };
    });
  }

  function legend(root, figure) {
    const entries = figure.legend;
    if (entries.length === 0) {
      return;
    }
    const sizes = measured(entries.map((e) => e.name));
    const widest = Math.max(...sizes.map((m) => m.width));
    const ascent = Math.max(...sizes.map((m) => m.ascent));
    const descent = Math.max(...sizes.map((m) => m.descent));
    const lineHeight = ascent + descent + LEGEND_LINE_SPACING;
    const box = {
      left: PLOT.left + LEGEND_GAP,
      top: PLOT.top + LEGEND_GAP,
      width: 2 * LEGEND_PADDING + LEGEND_SAMPLE + LEGEND_GAP + widest,
      height: 2 * LEGEND_PADDING + lineHeight * entries.length,
    };
    const g = svg('g', { 'data-legend': '' });
    const left = sharp(box.left);
    const top = sharp(box.top);
    g.append(svg('rect', {
      x: left, y: top, width: sharp(box.left + box.width) - left, height: sharp(box.top + box.height) - top,
      fill: LEGEND_FILL, 'fill-opacity': LEGEND_FILL_OPACITY, stroke: LEGEND_FRAME, 'stroke-width': 1,
    }));
    entries.forEach((e, i) => {
      const middle = box.top + LEGEND_PADDING + (i + 0.5) * lineHeight;
      const from = box.left + LEGEND_PADDING;
      const to = from + LEGEND_SAMPLE;
      if (e.line !== 'none') {
        g.append(svg('line', { x1: from, y1: middle, x2: to, y2: middle, stroke: e.colour, 'stroke-width': 1.5, ...dashOf(e.line) }));
      }
      if (e.marker) {
        g.append(marker(e.marker, (from + to) / 2, middle, e.colour, e.filled));
      }
      g.append(svg('text', { x: to + LEGEND_GAP, y: middle + (ascent - descent) / 2 }, e.name));
    });
    root.append(g);
  }

  // The chart as a file of its own: everything it is drawn with is in its attributes.
  function svgText(root) {
    const copy = root.cloneNode(true);
    copy.removeAttribute('class');
    copy.prepend(svg('title', {}, root.getAttribute('aria-label')));
    return XML_DECLARATION + new XMLSerializer().serializeToString(copy) + '\n';
  }

  // The chart drawn on a canvas at PNG_SCALE: its shapes through the SVG as an image, its words
  // by the canvas in the page's own fonts (an SVG image may not load the page's fonts).
  async function pngBytes(root) {
    const shapes = root.cloneNode(true);
    shapes.querySelectorAll('text').forEach((t) => t.remove());
    const image = new Image();
    image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svgText(shapes));
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = WIDTH * PNG_SCALE;
    canvas.height = HEIGHT * PNG_SCALE;
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0, canvas.width, canvas.height);
    g.scale(PNG_SCALE, PNG_SCALE);
    const texts = [...root.querySelectorAll('text')];
    for (const weight of new Set(texts.map((t) => t.getAttribute('font-weight') || 'normal'))) {
      await document.fonts.load(`${weight} ${FONT_SIZE}px ${FONT_FAMILY}`, texts.map((t) => t.textContent).join(''));
    }
    for (const t of texts) {
      g.save();
      const turn = ROTATION.exec(t.getAttribute('transform') || '');
      if (turn) {
        const [angle, cx, cy] = turn.slice(1).map(Number);
        g.translate(cx, cy);
        g.rotate(angle * Math.PI / 180);
        g.translate(-cx, -cy);
      }
      g.font = `${t.getAttribute('font-weight') || 'normal'} ${FONT_SIZE}px ${FONT_FAMILY}`;
      g.textAlign = ANCHORS[t.getAttribute('text-anchor') || 'start'];
      g.fillStyle = t.getAttribute('fill') || AXIS_COLOUR;
      g.fillText(t.textContent, Number(t.getAttribute('x')), Number(t.getAttribute('y')));
      g.restore();
    }
    const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
    return new Uint8Array(await blob.arrayBuffer());
  }

  function exportButtons(root, place) {
    const names = EXPORTS[place];
    if (!names) {
      return [];
    }
    const make = (kind, bytes, type) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = `${names.label} (${kind})`;
      b.addEventListener('click', async () => {
        page.download(await bytes(root), `${names.file}.${kind.toLowerCase()}`, type);
      });
      return b;
    };
    const bar = document.createElement('div');
    bar.className = 'chart-exports';
    bar.append(make('SVG', svgText, 'image/svg+xml'), make('PNG', pngBytes, 'image/png'));
    return [bar];
  }

  // One chart: its drawing, an image named by its title, its words beneath it and its downloads.
  function chart(figure, place) {
    const root = svg('svg', {
      viewBox: `0 0 ${WIDTH} ${HEIGHT}`, width: WIDTH, height: HEIGHT, class: 'chart',
      role: 'img', 'aria-label': figure.title,
      'font-size': FONT_SIZE, 'font-family': FONT_FAMILY,
    });
    root.append(svg('rect', { x: 0, y: 0, width: WIDTH, height: HEIGHT, fill: '#fff' }));
    const sx = scaleOf(figure.x, PLOT.left, PLOT.right);
    const sy = scaleOf(figure.y, PLOT.bottom, PLOT.top);
    if (figure.emptyText) {
      axes(root, { ...figure, x: { ...figure.x, ticks: [] }, y: { ...figure.y, ticks: [] } }, sx, sy);
      root.append(svg('text', { x: (PLOT.left + PLOT.right) / 2, y: (PLOT.top + PLOT.bottom) / 2, 'text-anchor': 'middle', fill: '#666' }, figure.emptyText));
    } else {
      axes(root, figure, sx, sy);
      plot(root, figure, sx, sy);
      legend(root, figure);
    }
    const words = document.createElement('p');
    words.className = 'chart-words';
    words.textContent = figure.alternative || '';
    words.hidden = !figure.alternative;
    const box = document.createElement('figure');
    box.className = 'notebook-chart';
    box.append(root, words, ...exportButtons(root, place));
    return box;
  }

  function drawNotebookCharts(view, run) {
    view.charts.replaceChildren(...page.lab.notebookCharts(run).map(chart));
  }

  page.drawNotebookCharts = drawNotebookCharts;
})(window.labPage);
