#pragma once

#include <functional>
#include <string>

#include "vcl/Strings.h"

// The player's own word file in a page. The page keeps the file's bytes in
// the browser's storage and, at the next visit, puts them where the desktop
// looks for velmor.dic before the first deal, so the game loads them as the
// desktop does; a file chosen later is read by the same reader. The list is
// the built-in lines and then one file's at most.
namespace webview {

class PageWords {
 public:
  // `list`: the game's word list, its first `built_in()` lines the
  // built-in ones, followed by those of the file it started with, if any.
  // Counted when first needed, as a page with no file of the player's
  // never needs it: not before the board is first drawn.
  PageWords(vcl::TStrings& list, std::function<int()> built_in);

  // The lines of the file in use; 0 with none.
  int Added() const { return list_.Count() - BuiltIn(); }
  // Reads the file at `path` by the desktop's rules in place of the one in
  // use, and returns the lines it added. A file that adds nothing (empty,
  // unreadable, every line skipped) leaves the file in use as it was.
  int Use(const char* path);
  // The built-in lines alone from now on.
  void Remove();

  // The lines of the file in use as a JSON array of strings (UTF-8), for
  // the page's tests.
  std::string FileLinesJson() const;

 private:
  // Keeps the built-in lines and lets the file's go.
  void KeepBuiltIn();

  int BuiltIn() const;

  vcl::TStrings& list_;
  std::function<int()> count_built_in_;
  mutable int built_in_ = -1;
};

}  // namespace webview
