#include "webview/PageWords.h"

#include <cstdio>

#include "game/ExtraFile.h"
#include "vcl/Cp1251.h"

namespace webview {

PageWords::PageWords(vcl::TStrings& list, int built_in) : list_(list), built_in_(built_in) {}

int PageWords::Use(const char* path) {
  const int before = list_.Count();
  // Read after the file in use, so that it stays if this one adds nothing.
  velmor::LoadExtraFile(list_, path);
  const int added = list_.Count() - before;
  if (added == 0 || before == built_in_) return added;
  // The old file's lines lie before the new one's: read the new file again
  // after the built-in lines alone (reading is faster than moving each line
  // up by itself, and the text is left as compact as a first read leaves it).
  KeepBuiltIn();
  velmor::LoadExtraFile(list_, path);
  return Added();
}

void PageWords::Remove() {
  KeepBuiltIn();
}

void PageWords::KeepBuiltIn() {
  vcl::TStrings built_in;
  for (int i = 0; i < built_in_; ++i) built_in.Add(list_.View(i));
  list_ = built_in;
}

std::string PageWords::FileLinesJson() const {
  std::string out = "[";
  for (int i = built_in_; i < list_.Count(); ++i) {
    if (i > built_in_) out += ',';
    out += '"';
    for (const char c : vcl::cp1251::ToUtf8(list_.View(i))) {
      if (c == '"' || c == '\\') {
        out += '\\';
        out += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
        out += escaped;
      } else {
        out += c;
      }
    }
    out += '"';
  }
  return out + "]";
}

}  // namespace webview
