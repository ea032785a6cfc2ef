#include "game/ExtraFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

// Reads up to `room` bytes of a file of unknown size (the files of /proc
// report none) into a block at the end of the list's text, growing the
// block as it fills; returns the bytes read. The block has one byte to
// spare after them.
size_t ReadToEnd(vcl::TStrings& list, int fd, size_t room) {
  size_t capacity = std::min<size_t>(64 * 1024, room);
  list.AppendBlock(capacity + 1);
  size_t got = 0;
  while (true) {
    got += ReadUpTo(fd, list.Block() + got, capacity - got);
    if (got < capacity || capacity == room) break;
    const size_t more = std::min(capacity, room - capacity);
    list.AppendBlock(more);
    capacity += more;
  }
  list.ShrinkBlock(capacity - got);
  return got;
}

// Adds the lines of the `size` bytes just read into the block at the end of
// the list's text (with one byte to spare after them), in place: a line's
// LF becomes its separator. The list stops taking lines when it holds as
// many as it can count, as if the file ended there.
void AddLines(vcl::TStrings& list, size_t size) {
  char* const block = list.Block();
  // Most files have neither CR nor Ctrl+Z: their lines are taken as they
  // stand, in one pass. Text after the last LF is a last line.
  if (size > 0 && block[size - 1] != '\n') {
    block[size] = '\n';  // into the spare byte
  } else {
    list.ShrinkBlock(1);
  }
  if (list.AddLinesOfBlockWithout('\r', kEndOfFile, list.RoomForLines())) return;

  // A line that starts with Ctrl+Z ends the file. (Ctrl+Z is rare in
  // text, so it is what is searched for.)
  for (const char* p = block;
       (p = static_cast<const char*>(std::memchr(p, kEndOfFile, size - (p - block)))); ++p) {
    if (p == block || p[-1] == '\n') {
      size = static_cast<size_t>(p - block);
      break;
    }
  }
  // Text after the last LF is a last line, even if it is only CRs.
  const bool last_line_unended = size > 0 && block[size - 1] != '\n';
  // CRs are never part of an entry: dropped wherever they stand, lines
  // move up over them.
  if (std::memchr(block, '\r', size)) {
    size = static_cast<size_t>(std::remove(block, block + size, '\r') - block);
  }
  if (last_line_unended) block[size++] = '\n';  // into the spare byte
  list.ShrinkBlock(list.BlockBytes() - size);
  list.AddLinesOfBlock(list.RoomForLines());
}

// True when some process holds the file open for writing, as a program
// still writing the file does: Linux then refuses a read lease. Where a
// lease cannot be had for another reason (the file belongs to someone else,
// a network file system) nothing is known, and the file is read.
bool HeldOpenForWriting(int fd) {
  if (fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
    fcntl(fd, F_SETLEASE, F_UNLCK);
    return false;
  }
  return errno == EAGAIN;
}

}  // namespace

void ReadExtraFile(vcl::TStrings& list, int fd, size_t size_at_open) {
  // One byte of room stays for the separator after a last line without LF.
  if (list.RoomForText() < 1) return;
  const size_t room = list.RoomForText() - 1;
  try {
    size_t got;
    if (size_at_open > 0) {
      // Read as long as the file was when opened: what another program
      // appends meanwhile is not read, and a file cut short ends early.
      const size_t size = std::min(size_at_open, room);
      list.AppendBlock(size + 1);
      got = ReadUpTo(fd, list.Block(), size);
      list.ShrinkBlock(size - got);
    } else {
      got = ReadToEnd(list, fd, room);
    }
    AddLines(list, got);
  } catch (const std::bad_alloc&) {
    // No memory for the file: it adds nothing, like a file that cannot be
    // read. No memory for all of its index: the lines indexed so far stay,
    // as if the file ended there, and the rest of its bytes go.
    list.EndBlock();
  }
}

void LoadExtraFile(vcl::TStrings& list, const char* path) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; anything but a
  // regular file is refused right after.
  FileDescriptor file(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return;
  struct stat info {};
  if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  if (HeldOpenForWriting(file.get())) return;
  ReadExtraFile(list, file.get(), static_cast<size_t>(std::max<off_t>(info.st_size, 0)));
}

}  // namespace velmor
