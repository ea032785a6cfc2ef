// The page's side of webview/WebPlatform: its title, the pointer over the
// board, the live region screen readers hear, the end of the game and the
// frames it is drawn in. Linked with --js-library.
mergeInto(LibraryManager.library, {
  velmor_page_title: function(title) {
    document.title = UTF8ToString(title);
  },

  velmor_page_cursor: function(pixels, width, height, hotX, hotY, scale) {
    const board = document.getElementById('board');
    if (!pixels) {
      Module.velmorGameCursor = board.style.cursor = '';
      return;
    }
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    const image = context.createImageData(width, height);
    const words = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height);
    for (let i = 0; i < words.length; ++i) {
      const p = words[i];
      image.data[i * 4] = (p >>> 16) & 0xFF;
      image.data[i * 4 + 1] = (p >>> 8) & 0xFF;
      image.data[i * 4 + 2] = p & 0xFF;
      image.data[i * 4 + 3] = p >>> 24;
    }
    context.putImageData(image, 0, 0);
    // A drawing made for a screen of `scale`, shown at its size in CSS
    // pixels, where the hot spot is given too.
    // Kept for the pointer's part of the page, which shows the arrow over
    // the drag strip and this over the rest of the board.
    Module.velmorGameCursor = board.style.cursor = 'image-set(url(' + canvas.toDataURL() + ') ' +
        scale + 'x) ' + Math.round(hotX / scale) + ' ' + Math.round(hotY / scale) + ', default';
  },

  velmor_page_say: function(text) {
    const region = document.getElementById('said');
    region.textContent = '';
    region.textContent = UTF8ToString(text);
  },

  velmor_page_menu_keys: function(hint) {
    document.getElementById('keys').textContent = UTF8ToString(hint);
  },

  velmor_page_closed: function() {
    document.getElementById('game').hidden = true;
    document.getElementById('ended').hidden = false;
  },

  velmor_page_after_first_frame: function() {
    // A timer set from the frame's callback runs once that frame is drawn.
    requestAnimationFrame(function() {
      setTimeout(function() {
        Module._velmor_shown();
        Module.velmorShown = true;
      }, 0);
    });
  },

  velmor_page_request_paint: function() {
    if (Module.velmorPaintPending) return;
    Module.velmorPaintPending = true;
    requestAnimationFrame(function() {
      Module.velmorPaintPending = false;
      Module._velmor_paint();
    });
  },
});
