// Hints to the system about the big blocks of PlainBuffer: memory just
// reserved, never yet written, that is about to be filled. Both may fail,
// and nothing depends on them but speed.

#include <cstddef>
#include <cstdint>

#include "vcl/PlainBuffer.h"

#ifndef _WIN32
#include <sys/mman.h>
#endif

namespace vcl {

#ifndef _WIN32

namespace {

// Gives `advice` for the whole `unit`-aligned units inside a block of at
// least `least` bytes; a hint that may fail.
void AdviseAligned(void* block, size_t bytes, uintptr_t unit, size_t least, int advice) {
  if (bytes < least) return;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + unit - 1) & ~(unit - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(unit - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}

}  // namespace

void AdviseHugePagesFor(void* block, size_t bytes) {
#ifdef MADV_HUGEPAGE
  AdviseAligned(block, bytes, uintptr_t{2} << 20, size_t{8} << 20, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}

void PrefaultFor(void* block, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  AdviseAligned(block, bytes, 4096, size_t{1} << 20, MADV_POPULATE_WRITE);
#else
  (void)block;
  (void)bytes;
#endif
}

#else  // Windows

// Windows gives large pages only to memory allocated as such (VirtualAlloc
// with MEM_LARGE_PAGES), and only to an account holding the "Lock pages in
// memory" privilege, which a player's does not: a block the C library has
// already allocated cannot be moved onto them.
void AdviseHugePagesFor(void*, size_t) {}

// Windows has no call that makes fresh private pages present in one step
// short of locking them into the working set (VirtualLock), whose small
// quota a block of a megabyte or more exceeds: the pages come in as they
// are first written, as they would without the hint.
void PrefaultFor(void*, size_t) {}

#endif

}  // namespace vcl
