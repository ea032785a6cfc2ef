// What the page calls in the game, exported from the module: the browser's
// events, each as it comes.

#include "webview/PageEntry.h"

#include <emscripten/emscripten.h>

#include "webview/PageKeys.h"
#include "webview/RecordsJson.h"

namespace webview {
namespace {

WebPlatform* served = nullptr;

}  // namespace

void ServePage(WebPlatform& platform) {
  served = &platform;
}

WebPlatform* Served() {
  return served;
}

}  // namespace webview

extern "C" {

// A keydown: 1 when the game took it (the page then keeps the browser from
// acting on it too).
EMSCRIPTEN_KEEPALIVE int velmor_key_down(const char* key, const char* code, int shift, int control,
                                         int alt, int meta, int repeat) {
  if (!webview::served) return 0;
  const webview::PageModifiers modifiers{shift != 0, control != 0, alt != 0, meta != 0,
                                         repeat != 0};
  return webview::served->Key(webview::KeyFromPage(key, code, modifiers)) ? 1 : 0;
}

// The frame the page asked for has come, or the pixel ratio has changed.
EMSCRIPTEN_KEEPALIVE void velmor_paint() {
  if (webview::served) webview::served->Paint();
}

// The frame that first showed the board has been drawn.
EMSCRIPTEN_KEEPALIVE void velmor_shown() {
  if (webview::served) webview::served->Shown();
}

// The controls as they stand, as JSON (UTF-8), for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* velmor_records() {
  static std::string json;
  json = webview::served && webview::served->Form() ? webview::RecordsJson(*webview::served->Form())
                                                    : "[]";
  return json.c_str();
}
}
