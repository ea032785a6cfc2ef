#include "webview/PaintBoard.h"

#include <algorithm>
#include <cmath>

#include "ui/ControlTraits.h"
#include "webview/PageCalls.h"
#include "webview/PageCanvas.h"

namespace webview {
namespace {

struct Clip {
  int left, top, right, bottom;
};

int Device(double window, double scale) {
  return static_cast<int>(std::lround(window * scale));
}

void PaintChildren(PageCanvas& canvas, const vcl::TControl& parent, int left, int top,
                   const Clip& clip, const StateOf& state_of) {
  const double scale = canvas.Scale();
  for (const vcl::TControl* child : ui::PaintOrder(parent)) {
    if (!child->Visible() || child->Kind() == vcl::ControlKind::Edit ||
        child->Kind() == vcl::ControlKind::Memo) {
      continue;
    }
    const int x = left + child->Bounds.left;
    const int y = top + child->Bounds.top;
    const Clip inside{std::max(clip.left, Device(x, scale)), std::max(clip.top, Device(y, scale)),
                      std::min(clip.right, Device(x + child->Bounds.width, scale)),
                      std::min(clip.bottom, Device(y + child->Bounds.height, scale))};
    if (inside.right <= inside.left || inside.bottom <= inside.top) continue;
    velmor_page_clip(inside.left, inside.top, inside.right - inside.left,
                     inside.bottom - inside.top);
    canvas.Place(x, y);
    ui::DrawControl(canvas, *child, state_of(*child));
    velmor_page_unclip();
    PaintChildren(canvas, *child, x, y, inside, state_of);
  }
}

}  // namespace

void PaintBoard(const vcl::TForm& form, const StateOf& state_of) {
  PageCanvas canvas(velmor_page_pixel_ratio());
  const double scale = canvas.Scale();
  const int width = Device(form.Bounds.width, scale);
  const int height = Device(form.Bounds.height, scale);
  velmor_page_begin(width, height, form.Bounds.width, form.Bounds.height);
  ui::DrawFormBackground(canvas, form);
  PaintChildren(canvas, form, 0, 0, Clip{0, 0, width, height}, state_of);
  if (const auto key = ui::KeyColour(form)) velmor_page_cut(*key);
}

}  // namespace webview
