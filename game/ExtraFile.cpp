#include "game/ExtraFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

namespace velmor {
namespace {

constexpr char kEndOfFile = 0x1A;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads up to `size` bytes; fewer at the end of the file or on an error.
size_t ReadUpTo(int fd, char* buffer, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd, buffer + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

// Drops every CR of [begin, end) in place; returns the new end.
char* DropCarriageReturns(char* begin, char* end) {
  char* cr = static_cast<char*>(std::memchr(begin, '\r', static_cast<size_t>(end - begin)));
  if (!cr) return end;
  return std::remove(cr, end, '\r');
}

// Adds the lines of a block that the list already holds. The bytes stay
// where they are; only a line with a CR in it is rewritten, in place.
// The list stops taking lines when it holds as many as it can count, as if
// the file ended there. Room for them all is made first, so adding never
// fails half-way.
void AddLines(vcl::TStrings& list, char* block, size_t size) {
  char* const end = block + size;
  size_t breaks = 0;
  for (const char* p = block; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p) {
    ++breaks;
  }
  const size_t room = static_cast<size_t>(std::numeric_limits<int>::max() - list.Count());
  size_t left = std::min(breaks + 1, room);
  list.ReserveLines(left);
  const bool has_cr = std::memchr(block, '\r', size) != nullptr;
  for (char* line = block; line < end && left > 0; --left) {
    if (*line == kEndOfFile) break;
    char* lf = static_cast<char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
    char* line_end = lf ? lf : end;
    if (has_cr) line_end = DropCarriageReturns(line, line_end);
    list.AddFromBlock(line, static_cast<size_t>(line_end - line));
    if (!lf) break;
    line = lf + 1;
  }
}

}  // namespace

void LoadExtraFile(vcl::TStrings& list, const char* path) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; anything but a
  // regular file is refused right after.
  FileDescriptor file(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return;
  struct stat info {};
  if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) return;

  const size_t size = std::min(static_cast<size_t>(info.st_size), list.RoomForText());
  const size_t text_before = list.TextBytes();
  try {
    char* block = list.AppendBlock(size);
    const size_t got = ReadUpTo(file.get(), block, size);
    list.ShrinkBlock(size - got);
    AddLines(list, block, got);
  } catch (const std::bad_alloc&) {
    // No memory for the file: it adds nothing, like a file that cannot be
    // read. No line was added before the failure, so its bytes go too.
    list.ShrinkBlock(list.TextBytes() - text_before);
  }
}

}  // namespace velmor
