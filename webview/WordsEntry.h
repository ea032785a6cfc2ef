#pragma once

#include <functional>

#include "vcl/Strings.h"

namespace webview {

// Has the page's word-file calls (webview/WordsEntry.cpp) reach `list`, the
// game's word list, made with `built_in` lines of its own and then the file
// the page left for it to start with, if any; that file's bytes are let go,
// now that they are in the list.
void ServeWords(vcl::TStrings& list, std::function<int()> built_in);

}  // namespace webview
