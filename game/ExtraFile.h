#pragma once

#include <string_view>

#include "vcl/Strings.h"

namespace velmor {

// The player's own word file, looked up in the current working directory.
inline constexpr const char* kExtraFileName = "velmor.dic";

// Appends the lines of the file at `path` to `list`, by these rules: a line
// ends at LF; CR is dropped wherever it stands; Ctrl+Z as the first byte of a
// line ends the file, elsewhere it is kept; the last line needs no line
// break; no encoding is recognised. A file that is missing, unreadable or not
// a regular file (a directory, a FIFO, a device) adds nothing; a read error
// part-way keeps what was read. The file is read as long as it was when
// opened, and no further than the list can hold. Nothing is reported.
void LoadExtraFile(vcl::TStrings& list, const char* path = kExtraFileName);

}  // namespace velmor
