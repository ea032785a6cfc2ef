#include "webview/PaintBoard.h"

#include "ui/PaintWalk.h"
#include "webview/PageCalls.h"
#include "webview/PageCanvas.h"

namespace webview {

void PaintBoard(const vcl::TForm& form, const StateOf& state_of) {
  PageCanvas canvas(velmor_page_pixel_ratio());
  const ui::DeviceRect board =
      ui::ToDevice(vcl::TRect{0, 0, form.Bounds.width, form.Bounds.height}, canvas.Scale());
  velmor_page_begin(board.right, board.bottom, form.Bounds.width, form.Bounds.height);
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
