#pragma once

#include "webview/WebPlatform.h"

namespace webview {

// Has the page's calls (webview/PageEntry.cpp) reach `platform` from now on.
void ServePage(WebPlatform& platform);

}  // namespace webview
