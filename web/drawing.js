// Putting the laboratory's twips, fonts and pictures on the page.
'use strict';

(function (page) {
  function px(twips) {
    return twips / page.TWIPS_PER_PIXEL;
  }

  function place(node, rect) {
    node.style.left = px(rect.left) + 'px';
    node.style.top = px(rect.top) + 'px';
    node.style.width = px(rect.width) + 'px';
    node.style.height = px(rect.height) + 'px';
  }

  function fontOf(row, sizePx) {
    return (row.bold ? 'bold ' : '') + sizePx + 'px ' + page.FONT_FAMILIES[row.face];
  }

  // The captions' font as the desktop sets it: a pixel size of the points in twips, rounded.
  function captionSizeTwips(row) {
    return Math.round(row.points * page.TWIPS_PER_POINT);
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

  Object.assign(page, {
    px, place, fontOf, captionSizeTwips, measurerFor, lineHeightTwips, fetchPictures, showNode, setAttr,
  });
})(window.labPage);
