#pragma once

#include <cstddef>
#include <string_view>

#include "vcl/Strings.h"

namespace velmor {

// The player's own word file, looked up in the current working directory.
inline constexpr const char* kExtraFileName = "velmor.dic";

// Appends the lines of the file at `path` to `list`, by these rules: a line
// ends at LF; CR is dropped wherever it stands; Ctrl+Z as the first byte of a
// line ends the file, elsewhere it is kept; the last line needs no line
// break. The file is Windows-1251, or UTF-8 when it starts with the UTF-8
// byte-order mark or when its text (up to where a Ctrl+Z ends it) is valid
// UTF-8 holding a multi-byte character: then the mark is dropped, the text
// turned into Windows-1251, and a line with a character that Windows-1251
// cannot hold, or that is not valid UTF-8 after the mark, is skipped whole.
// Any other file is taken byte for byte. A file that is missing, unreadable,
// not a regular file (a directory, a FIFO, a device) or held open for writing
// by a program (still writing it) adds nothing; a read error part-way keeps
// what was read. The file is read as long as it was when opened (to its end
// when it reports no size, as the files of /proc do), and no further than the
// list can hold. Nothing is reported.
void LoadExtraFile(vcl::TStrings& list, const char* path = kExtraFileName);

// The reading itself, from a file open for reading that reported
// `size_at_open` bytes when opened (0: unknown).
void ReadExtraFile(vcl::TStrings& list, int fd, size_t size_at_open);

}  // namespace velmor
