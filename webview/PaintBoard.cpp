#include "webview/PaintBoard.h"

#include "ui/PaintWalk.h"
#include "webview/BoardFit.h"
#include "webview/PageCalls.h"
#include "webview/PageCanvas.h"

namespace webview {

void PaintBoard(const vcl::TForm& form, const StateOf& state_of) {
  const double ratio = velmor_page_pixel_ratio();
  const PageView view{velmor_page_view_width(), velmor_page_view_height(),
                      velmor_page_touch() != 0};
  PageCanvas canvas(ratio * BoardScale(view, form.Bounds.width, form.Bounds.height));
  const ui::DeviceRect board =
      ui::ToDevice(vcl::TRect{0, 0, form.Bounds.width, form.Bounds.height}, canvas.Scale());
  // The canvas' CSS size is its device pixels' exactly, so that each of
  // them is one of the screen's and the board stays crisp at any scale.
  velmor_page_begin(board.right, board.bottom, board.right / ratio, board.bottom / ratio);
  bool clipped = false;
  ui::PaintForm(
      canvas, form, board,
      [&](int x, int y, const ui::DeviceRect& clip) {
        if (clipped) velmor_page_unclip();
        velmor_page_clip(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
        clipped = true;
        canvas.Place(x, y);
      },
      state_of);
  if (clipped) velmor_page_unclip();
  if (const auto key = ui::KeyColour(form)) velmor_page_cut(*key);
}

}  // namespace webview
