// The floor of keeping the word file's text on Linux: the least any program
// must do that keeps the words after it has let go of the file, as the game
// does. The whole file read into fresh memory of its size (on huge pages
// where the system gives them, made present in one step, as the game's
// list gets its memory), and that memory given back.
//
//   velmor_read_file FILE [TIMES]
//
// Done TIMES times over (1 when not given; 0 reads nothing): a run reading
// it once against one reading nothing tells what a single reading costs a
// fresh process, as the game pays it; many readings in one run, what it
// costs once the caches and the allocator are warm. Ends with status 0 once it has read the file, 1
// when it cannot open it or get the memory.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

bool ReadIntoFreshMemory(const char* path) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (fstat(fd, &info) != 0 || info.st_size <= 0) {
    close(fd);
    return false;
  }
  const auto bytes = static_cast<size_t>(info.st_size);
  // A block of its own, as the allocator maps one this big.
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    return false;
  }
  auto* block = static_cast<char*>(memory);
  // The whole 2 MiB pages inside the block, as the game's list asks.
  const auto huge = uintptr_t{2} << 20;
  const uintptr_t first = (reinterpret_cast<uintptr_t>(block) + huge - 1) & ~(huge - 1);
  const uintptr_t last = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(huge - 1);
#ifdef MADV_HUGEPAGE
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
  madvise(block, bytes & ~size_t{4095}, MADV_POPULATE_WRITE);
#endif
  size_t got = 0;
  while (got < bytes) {
    const ssize_t n = read(fd, block + got, bytes - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  munmap(memory, bytes);
  return got == bytes;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2 || argc > 3) return 2;
  const long times = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 1;
  for (long i = 0; i < times; ++i) {
    if (!ReadIntoFreshMemory(argv[1])) return 1;
  }
  return 0;
}
