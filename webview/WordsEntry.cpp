// What the page calls in the game for the player's own word file, exported
// from the module.

#include "webview/WordsEntry.h"

#include <emscripten/emscripten.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>

#include "game/ExtraFile.h"
#include "ui/WordListChange.h"
#include "webview/PageEntry.h"
#include "webview/PageWords.h"

namespace webview {
namespace {

std::unique_ptr<PageWords> words;

// The deal on the board may be of a file now gone: a new one, from the list
// as it is.
void DealAnew() {
  WebPlatform* platform = Served();
  if (!platform || !platform->Form()) return;
  if (ui::DealAfterWordListChanged(*platform->Form())) platform->Focus().Check();
}

}  // namespace

void ServeWords(vcl::TStrings& list, std::function<int()> built_in) {
  words = std::make_unique<PageWords>(list, std::move(built_in));
  unlink(velmor::kExtraFileName);
}

}  // namespace webview

extern "C" {

// The lines the file in use added (0: none).
EMSCRIPTEN_KEEPALIVE int velmor_words_added() {
  return webview::words ? webview::words->Added() : 0;
}

// Reads the file at `path` (of the module's file system) in place of the one
// in use and deals anew; returns the lines it added. 0: it added nothing,
// and the file in use stays, with the deal on the board.
EMSCRIPTEN_KEEPALIVE int velmor_words_use(const char* path) {
  if (!webview::words) return 0;
  const int added = webview::words->Use(path);
  if (added > 0) webview::DealAnew();
  return added;
}

// The built-in lines alone from now on, and a deal from them.
EMSCRIPTEN_KEEPALIVE void velmor_words_remove() {
  if (!webview::words || webview::words->Added() == 0) return;
  webview::words->Remove();
  webview::DealAnew();
}

// The lines of the file in use, as JSON (UTF-8), for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* velmor_words_of_file() {
  static std::string json;
  json = webview::words ? webview::words->FileLinesJson() : "[]";
  return json.c_str();
}
}
