// What the page calls of the reader's structure and the finder's inputs,
// exported from the module: their elements' events, each as it comes.

#include "webview/ReaderEntry.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "webview/PageInputs.h"
#include "webview/PageReader.h"

namespace webview {
namespace {

struct Served {
  PageReader reader;
  PageInputs inputs;
  explicit Served(WebPlatform& platform) : reader(platform), inputs(platform, reader) {}
};

std::unique_ptr<Served> served;

}  // namespace

void ServeReader(WebPlatform& platform) {
  served = std::make_unique<Served>(platform);
}

}  // namespace webview

extern "C" {

// An element's default action (a click, a reader's press): 1 when it
// pressed its control.
EMSCRIPTEN_KEEPALIVE int velmor_reader_press(int index) {
  return webview::served && webview::served->reader.Press(index) ? 1 : 0;
}

// The page's focus came to an element, or left it for somewhere else than
// another of the board's elements.
EMSCRIPTEN_KEEPALIVE void velmor_reader_focus_came(int index) {
  if (webview::served) webview::served->reader.FocusCame(index);
}
EMSCRIPTEN_KEEPALIVE void velmor_reader_focus_left(int index) {
  if (webview::served) webview::served->reader.FocusLeft(index);
}

// What velmor_reader_later asked for.
EMSCRIPTEN_KEEPALIVE void velmor_reader_update() {
  if (webview::served) webview::served->reader.Update();
}

// The player changed an input's text (UTF-8); its caret in UTF-16 units.
EMSCRIPTEN_KEEPALIVE void velmor_input_edited(int index, const char* text, int caret) {
  if (webview::served) {
    webview::served->inputs.Edited(index, text, static_cast<size_t>(caret < 0 ? 0 : caret));
  }
}

// What copying the selection [start, end) of an input's shown text puts on
// the clipboard (UTF-8); empty for nothing.
EMSCRIPTEN_KEEPALIVE const char* velmor_input_copied(int index, const char* shown, int start,
                                                     int end) {
  static std::string copied;
  copied = webview::served && start >= 0 && end >= start
               ? webview::served->inputs.Copied(index, shown, static_cast<size_t>(start),
                                                static_cast<size_t>(end))
               : std::string();
  return copied.c_str();
}
}
