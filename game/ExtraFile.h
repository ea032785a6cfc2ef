#pragma once

#include <string>
#include <string_view>

#include "vcl/Strings.h"

namespace velmor {

// The player's own word file, looked up in the current working directory.
inline constexpr const char* kExtraFileName = "velmor.dic";

// Appends the lines of the file at `path` to `list`. A file that is missing,
// unreadable or not a regular file (a directory, a FIFO, a device) adds
// nothing; a read error part-way keeps what was read. Nothing is reported.
void LoadExtraFile(vcl::TStrings& list, const char* path = kExtraFileName);

// The extra file's line rules, fed with the file's bytes in pieces of any
// size: a line ends at LF; CR is dropped wherever it stands; Ctrl+Z as the
// first byte of a line ends the file, elsewhere it is kept; the last line
// needs no line break.
class LineSplitter {
 public:
  explicit LineSplitter(vcl::TStrings& list) : list_(list) {}
  // Returns false once the file has ended at a Ctrl+Z; feed no more then.
  bool Feed(std::string_view bytes);
  // The input has ended: a last line without a line break becomes an entry.
  void Finish();

 private:
  void AppendWithoutCr(std::string_view piece);

  vcl::TStrings& list_;
  std::string pending_;  // the line so far, when it spans pieces or held a CR
  bool line_started_ = false;
  bool ended_ = false;
};

}  // namespace velmor
