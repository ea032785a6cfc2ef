// The page's side of webview/PageCanvas: the 2D context of the page's
// <canvas id="board">, drawn in device pixels. Linked with --js-library.
mergeInto(LibraryManager.library, {
  $velmorBoard: {
    canvas: null,
    context: null,
    // An image's pixels are copied through this, as a 2D context draws
    // only whole canvases (drawImage) with its compositing and smoothing.
    scratch: null,
  },

  velmor_page_pixel_ratio__deps: ['$velmorBoard'],
  velmor_page_pixel_ratio: function() {
    return window.devicePixelRatio || 1;
  },

  velmor_page_begin__deps: ['$velmorBoard'],
  velmor_page_begin: function(width, height, cssWidth, cssHeight) {
    const board = velmorBoard;
    if (!board.canvas) {
      board.canvas = document.getElementById('board');
      // Read back once a frame to cut the key colour: kept in memory.
      board.context = board.canvas.getContext('2d', {willReadFrequently: true});
      board.scratch = document.createElement('canvas').getContext('2d');
    }
    const canvas = board.canvas;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    board.context.setTransform(1, 0, 0, 1, 0, 0);
    board.context.clearRect(0, 0, width, height);
  },

  velmor_page_clip__deps: ['$velmorBoard'],
  velmor_page_clip: function(x, y, width, height) {
    const context = velmorBoard.context;
    context.save();
    context.beginPath();
    context.rect(x, y, width, height);
    context.clip();
  },

  velmor_page_unclip__deps: ['$velmorBoard'],
  velmor_page_unclip: function() {
    velmorBoard.context.restore();
  },

  velmor_page_fill__deps: ['$velmorBoard'],
  velmor_page_fill: function(x, y, width, height, rgb) {
    const context = velmorBoard.context;
    context.fillStyle = '#' + (rgb >>> 0).toString(16).padStart(6, '0');
    context.fillRect(x, y, width, height);
  },

  // `pixels`: width * height words 0xAARRGGBB in the module's memory.
  velmor_page_image__deps: ['$velmorBoard'],
  velmor_page_image: function(x, y, width, height, pixels, sourceWidth, sourceHeight, smooth) {
    const scratch = velmorBoard.scratch;
    scratch.canvas.width = sourceWidth;
    scratch.canvas.height = sourceHeight;
    const image = scratch.createImageData(sourceWidth, sourceHeight);
    const words = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + sourceWidth * sourceHeight);
    const bytes = image.data;
    for (let i = 0; i < words.length; ++i) {
      const p = words[i];
      bytes[i * 4] = (p >>> 16) & 0xFF;
      bytes[i * 4 + 1] = (p >>> 8) & 0xFF;
      bytes[i * 4 + 2] = p & 0xFF;
      bytes[i * 4 + 3] = p >>> 24;
    }
    scratch.putImageData(image, 0, 0);
    const context = velmorBoard.context;
    context.imageSmoothingEnabled = !!smooth;
    context.imageSmoothingQuality = 'high';
    context.drawImage(scratch.canvas, x, y, width, height);
  },

  velmor_page_text__deps: ['$velmorBoard'],
  velmor_page_text: function(x, y, width, height, text, font, rgb) {
    const context = velmorBoard.context;
    context.font = UTF8ToString(font);
    context.fillStyle = '#' + (rgb >>> 0).toString(16).padStart(6, '0');
    context.textAlign = 'center';
    context.textBaseline = 'middle';
    context.fillText(UTF8ToString(text), x + width / 2, y + height / 2);
  },

  // Every pixel of exactly the key colour becomes fully transparent, so
  // that the page shows through where the window is cut.
  velmor_page_cut__deps: ['$velmorBoard'],
  velmor_page_cut: function(rgb) {
    const canvas = velmorBoard.canvas;
    const context = velmorBoard.context;
    const image = context.getImageData(0, 0, canvas.width, canvas.height);
    const bytes = image.data;
    const r = (rgb >>> 16) & 0xFF, g = (rgb >>> 8) & 0xFF, b = rgb & 0xFF;
    for (let i = 0; i < bytes.length; i += 4) {
      if (bytes[i] === r && bytes[i + 1] === g && bytes[i + 2] === b && bytes[i + 3] === 255) {
        bytes[i + 3] = 0;
      }
    }
    context.putImageData(image, 0, 0);
  },
});
