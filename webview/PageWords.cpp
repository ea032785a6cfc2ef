#include "webview/PageWords.h"

#include <utility>

#include "game/ExtraFile.h"
#include "vcl/Cp1251.h"
#include "webview/RecordsJson.h"

namespace webview {

PageWords::PageWords(vcl::TStrings& list, std::function<int()> built_in)
    : list_(list), count_built_in_(std::move(built_in)) {}

int PageWords::BuiltIn() const {
  if (built_in_ < 0) built_in_ = count_built_in_();
  return built_in_;
}

int PageWords::Use(const char* path) {
  const int before = list_.Count();
  // Read after the file in use, so that it stays if this one adds nothing.
  velmor::LoadExtraFile(list_, path);
  const int added = list_.Count() - before;
  if (added == 0 || before == BuiltIn()) return added;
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
  for (int i = 0; i < BuiltIn(); ++i) built_in.Add(list_.View(i));
  list_ = built_in;
}

std::string PageWords::FileLinesJson() const {
  std::string out = "[";
  list_.ForEach(BuiltIn(), [&](int i, std::string_view line) {
    if (i > BuiltIn()) out += ',';
    AppendJsonString(out, vcl::cp1251::ToUtf8(line));
  });
  return out + "]";
}

}  // namespace webview
