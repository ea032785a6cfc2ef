// The page around the game: starts the module (velmor.js, loaded next),
// hands it the page's keys and has it draw again when the pixel ratio
// changes (a browser's zoom, another screen).
'use strict';

// What each part of the page (site/page_*.js, loaded before this) does once
// the game has started, in the order the parts were loaded.
var velmorStarts = velmorStarts || [];
// What the parts do before the game's main runs (the first deal), each may
// hold it up with a run dependency of the module.
var velmorPreRuns = velmorPreRuns || [];

var Module = {
  preRun: velmorPreRuns,
  onRuntimeInitialized: function() {
    document.addEventListener('keydown', velmorKeyDown);
    velmorWatchPixelRatio();
    for (const start of velmorStarts) start();
    document.getElementById('board').focus();
  },
  // The board is drawn as main starts the game; the frame that shows it is
  // the page's first full paint, marked for the browser's tools and the
  // benchmark.
  postRun: [function() {
    requestAnimationFrame(function() { performance.mark('velmor-board-painted'); });
  }],
};

function velmorKeyDown(event) {
  // What an input method is still composing is its own.
  if (event.isComposing) return;
  const taken = Module.ccall('velmor_key_down', 'number',
      ['string', 'string', 'number', 'number', 'number', 'number', 'number'],
      [event.key, event.code, event.shiftKey, event.ctrlKey, event.altKey, event.metaKey,
       event.repeat]);
  if (taken) event.preventDefault();
}

function velmorWatchPixelRatio() {
  const query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
  query.addEventListener('change', function() {
    Module._velmor_paint();
    velmorWatchPixelRatio();
  }, {once: true});
}

// The controls as they stand, for the page's tests.
function velmorRecords() {
  return JSON.parse(Module.UTF8ToString(Module._velmor_records()));
}

if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch(function() {});
}
