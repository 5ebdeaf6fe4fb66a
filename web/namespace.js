// The bench as a web page. Every rule is the laboratory's own, compiled to WebAssembly (labweb.js):
// the page's scripts build each window from the laboratory's catalogue, pass the student's mouse,
// touch and keys on to it, and show what it reports. They decide nothing about the laboratory.
//
// Each script owns one thing and adds it to this one object, the only name the page gives the
// browser's window; index.html loads them in order, this one first and the start-up last.
'use strict';

window.labPage = {
  TWIPS_PER_PIXEL: 15,
  TWIPS_PER_POINT: 20,
  PIXELS_PER_POINT: 96 / 72,
  FONT_FAMILIES: { song: 'LabSong', zhongsong: 'LabZhongsong' },

  // The laboratory's class and the one laboratory of the page, once its module has started.
  LabClass: null,
  lab: null,
};
