#pragma once

#include "webview/WebPlatform.h"

namespace webview {

// Adds the reader's structure and the finder's inputs (webview/PageReader,
// webview/PageInputs) to the page `platform` serves, and has the page's
// calls of theirs (webview/ReaderEntry.cpp) reach them. Before Start.
void ServeReader(WebPlatform& platform);

}  // namespace webview
