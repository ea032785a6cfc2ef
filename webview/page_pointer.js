// The page's side of webview/PagePointer: where the board is cut away.
// Linked with --js-library.
mergeInto(LibraryManager.library, {
  // The canvas keeps the cut as the key colour's pixels made transparent:
  // the one pixel of it at the middle of window pixel (x, y). The key
  // colour covers whole window pixels, so that pixel stands for all of it.
  velmor_page_transparent__deps: ['$velmorBoard'],
  velmor_page_transparent: function(x, y, formWidth, formHeight) {
    const board = velmorBoard;
    if (!board.context || formWidth <= 0 || formHeight <= 0) return 0;
    const canvas = board.canvas;
    const deviceX = Math.floor((x + 0.5) * canvas.width / formWidth);
    const deviceY = Math.floor((y + 0.5) * canvas.height / formHeight);
    if (deviceX < 0 || deviceY < 0 || deviceX >= canvas.width || deviceY >= canvas.height) return 1;
    return board.context.getImageData(deviceX, deviceY, 1, 1).data[3] === 0 ? 1 : 0;
  },
});
