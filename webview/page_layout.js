// The page's side of the board's size (webview/BoardFit): the viewport the
// board is laid out in, and whether a finger points. Linked with
// --js-library.
mergeInto(LibraryManager.library, {
  // The layout viewport without its scroll bars: what a board that fills it
  // may take.
  velmor_page_view_width: function() {
    return document.documentElement.clientWidth;
  },

  velmor_page_view_height: function() {
    return document.documentElement.clientHeight;
  },

  velmor_page_touch: function() {
    return matchMedia('(pointer: coarse)').matches ? 1 : 0;
  },
});
