#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace velmor {

// The player's word file as the system opens and reads it; the parsing of
// its lines (game/ExtraFile.cpp) is the same everywhere.
//
// On Linux a file is refused that is not a regular file (a FIFO must not
// make start-up wait, nor a device make it read without end) or that a
// program holds open for writing (Linux then refuses a read lease).
// On Windows the file is opened for reading and shared with readers only:
// a file that a program holds open for writing cannot be opened so (a
// sharing violation), and no program can open it for writing while the game
// reads it. Anything but a file on a disk (a pipe, a device) is refused too.
class WordFileReader {
 public:
  // Opens the file at `path` (UTF-8, or the bytes of a Linux file name); not
  // open when it is missing, cannot be read, or is refused as above.
  explicit WordFileReader(const char* path);
  // Reads a file already open for reading as a C library descriptor, which
  // stays open; it reported `size_at_open` bytes when opened (0: unknown).
  WordFileReader(int fd, size_t size_at_open);
  ~WordFileReader();
  WordFileReader(const WordFileReader&) = delete;
  WordFileReader& operator=(const WordFileReader&) = delete;

  bool IsOpen() const;
  // The size the file had when opened; 0 when it reports none, as the
  // files of /proc do.
  size_t SizeAtOpen() const { return size_at_open_; }
  // Reads up to `size` bytes; fewer at the end of the file or on an error.
  size_t ReadUpTo(char* buffer, size_t size);
  // Where the next read starts, to come back to with SeekTo; nothing when
  // the file cannot tell (and so cannot go back).
  std::optional<uint64_t> Position();
  bool SeekTo(uint64_t position);

 private:
#ifdef _WIN32
  void* handle_;  // a HANDLE; INVALID_HANDLE_VALUE when not open
#else
  int fd_;
#endif
  bool owned_;
  size_t size_at_open_ = 0;
};

}  // namespace velmor
