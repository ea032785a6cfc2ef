#pragma once

#include "webview/WebPlatform.h"

namespace webview {

// Has the page's calls (webview/PageEntry.cpp) reach `platform` from now on.
void ServePage(WebPlatform& platform);
// The platform the page's calls reach; nullptr before ServePage. Each part
// of the page exports its own calls (webview/*Entry.cpp) through this.
WebPlatform* Served();

}  // namespace webview
