// The page's pointer events, exported from the module.

#include <emscripten/emscripten.h>

#include <memory>

#include "webview/PageEntry.h"
#include "webview/PagePointer.h"

namespace webview {
namespace {

std::unique_ptr<PagePointer> pointer;

}  // namespace

void ServePointer(WebPlatform& platform) {
  platform.OnStart([&platform](vcl::TForm& form) {
    pointer = std::make_unique<PagePointer>(form, platform.Focus());
  });
  platform.OnChange([](vcl::TControl& control, vcl::ControlProperty what) {
    if (pointer) pointer->Changed(control, what);
  });
  platform.OnLooks([](const vcl::TControl& control, ui::ControlState& state) {
    if (!pointer) return;
    const ui::ControlState mouse = pointer->StateOf(control);
    state.hovered = mouse.hovered;
    state.down = state.down || mouse.down;
  });
}

}  // namespace webview

extern "C" {

// A pointer event on the board: `kind` a webview::PointerKind, `button` 0
// left, 1 right, 2 middle, the place and the canvas' size in CSS pixels,
// `shift` the vcl shift flags. Returns the webview::PointerReply bits.
EMSCRIPTEN_KEEPALIVE int velmor_pointer(int kind, int button, double x, double y,
                                        double board_width, double board_height, int shift) {
  if (!webview::pointer || kind < 0 || kind > 5 || button < 0 || button > 2) return 0;
  webview::PagePointerEvent event;
  event.kind = static_cast<webview::PointerKind>(kind);
  event.button = static_cast<vcl::TMouseButton>(button);
  event.x = x;
  event.y = y;
  event.board_width = board_width;
  event.board_height = board_height;
  event.shift = static_cast<vcl::TShiftState>(shift);
  return webview::pointer->Event(event);
}
}
