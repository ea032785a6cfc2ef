#pragma once

#include <cstddef>

namespace velmor {

// Where a conversion of UTF-8 into Windows-1251 stands: the next byte to
// read, the next to write, and the last byte read ('\n' at the start).
struct Cursor {
  char* in;
  char* out;
  char last_in;
};

// How far past what they wrote the wide steps' stores may reach: the
// output must have this much room beyond the text it will hold.
inline constexpr size_t kCyrillicRunStoreSlack = 32;

// Converts from `at` on, many bytes a step, while they are ASCII other than
// Ctrl+Z (CRs are dropped) and Russian letters but Ё and ё: nearly all of a
// word file. Stops before the first step's bytes that are not, or where
// fewer than a step's are left, always between two characters; the careful
// path takes those bytes. Returns how many bytes a step takes, for the
// careful path to take before asking again; 0 when the processor has no
// wide path (everything is then the careful path's).
size_t ConvertCyrillicRun(Cursor& at, const char* end);

}  // namespace velmor
