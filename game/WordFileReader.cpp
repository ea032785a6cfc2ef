// The one place where game/ meets the system's files: POSIX calls on Linux,
// the Windows API on Windows.

#include "game/WordFileReader.h"

#include <algorithm>
#include <limits>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <io.h>
#include <windows.h>

#include <string>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace velmor {

#ifndef _WIN32

namespace {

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

WordFileReader::WordFileReader(const char* path) : fd_(-1), owned_(true) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; anything but a
  // regular file is refused right after.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || HeldOpenForWriting(fd)) {
    close(fd);
    return;
  }
  fd_ = fd;
  size_at_open_ = static_cast<size_t>(std::max<off_t>(info.st_size, 0));
}

WordFileReader::WordFileReader(int fd, size_t size_at_open)
    : fd_(fd), owned_(false), size_at_open_(size_at_open) {}

WordFileReader::~WordFileReader() {
  if (owned_ && fd_ >= 0) close(fd_);
}

bool WordFileReader::IsOpen() const {
  return fd_ >= 0;
}

size_t WordFileReader::ReadUpTo(char* buffer, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd_, buffer + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

std::optional<uint64_t> WordFileReader::Position() {
  const off_t at = lseek(fd_, 0, SEEK_CUR);
  if (at < 0) return std::nullopt;
  return static_cast<uint64_t>(at);
}

bool WordFileReader::SeekTo(uint64_t position) {
  const auto at = static_cast<off_t>(position);
  return lseek(fd_, at, SEEK_SET) == at;
}

#else  // Windows

namespace {

// The path as UTF-16; empty when it is not valid UTF-8.
std::wstring WidePath(const char* path) {
  const int bytes = static_cast<int>(std::char_traits<char>::length(path));
  if (bytes == 0) return {};
  const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, bytes, nullptr, 0);
  if (units <= 0) return {};
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, bytes, wide.data(), units);
  return wide;
}

}  // namespace

WordFileReader::WordFileReader(const char* path) : handle_(INVALID_HANDLE_VALUE), owned_(true) {
  const std::wstring wide = WidePath(path);
  if (wide.empty()) return;
  // Shared with readers only: while a program holds the file open for
  // writing, this fails with a sharing violation, and while it is open
  // here, no program can open it for writing. A directory does not open
  // without FILE_FLAG_BACKUP_SEMANTICS.
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  // A pipe would make start-up wait, a device (NUL, CON) read without end.
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) || size.QuadPart < 0) {
    CloseHandle(file);
    return;
  }
  handle_ = file;
  size_at_open_ = static_cast<size_t>(size.QuadPart);
}

WordFileReader::WordFileReader(int fd, size_t size_at_open)
    : handle_(reinterpret_cast<void*>(_get_osfhandle(fd))),
      owned_(false),
      size_at_open_(size_at_open) {}

WordFileReader::~WordFileReader() {
  if (owned_ && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

bool WordFileReader::IsOpen() const {
  return handle_ != INVALID_HANDLE_VALUE;
}

size_t WordFileReader::ReadUpTo(char* buffer, size_t size) {
  // A large read lands in memory just allocated, whose pages are not there
  // yet. Under Wine, ReadFile faults each such page in twice (once looking,
  // once writing); a byte written to each page first faults it in once, and
  // the word file's start-up then takes half the page faults. The buffer is
  // the caller's to be written, so what lies past the bytes read is no
  // matter. Small reads are left alone: their pages are mostly there.
  constexpr size_t kPage = 4096;
  if (size >= (size_t{1} << 20)) {
    for (size_t at = 0; at < size; at += kPage) buffer[at] = 0;
  }
  size_t got = 0;
  while (got < size) {
    // ReadFile counts in DWORDs.
    const auto want = static_cast<DWORD>(std::min<size_t>(size - got, DWORD{1} << 30));
    DWORD n = 0;
    if (!ReadFile(handle_, buffer + got, want, &n, nullptr) || n == 0) break;
    got += n;
  }
  return got;
}

std::optional<uint64_t> WordFileReader::Position() {
  LARGE_INTEGER at{};
  if (!SetFilePointerEx(handle_, LARGE_INTEGER{}, &at, FILE_CURRENT) || at.QuadPart < 0) {
    return std::nullopt;
  }
  return static_cast<uint64_t>(at.QuadPart);
}

bool WordFileReader::SeekTo(uint64_t position) {
  if (position > static_cast<uint64_t>(std::numeric_limits<LONGLONG>::max())) return false;
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(position);
  return SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN) != 0;
}

#endif

}  // namespace velmor
