#include "game/ExtraFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace velmor {
namespace {

constexpr char kEndOfFile = 0x1A;
constexpr size_t kChunk = 1 << 20;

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

}  // namespace

void LineSplitter::AppendWithoutCr(std::string_view piece) {
  size_t cr;
  while ((cr = piece.find('\r')) != std::string_view::npos) {
    pending_.append(piece.substr(0, cr));
    piece.remove_prefix(cr + 1);
  }
  pending_.append(piece);
}

bool LineSplitter::Feed(std::string_view bytes) {
  while (!ended_ && !bytes.empty()) {
    if (!line_started_ && bytes.front() == kEndOfFile) {
      ended_ = true;
      break;
    }
    const void* lf = std::memchr(bytes.data(), '\n', bytes.size());
    const size_t length =
        lf ? static_cast<size_t>(static_cast<const char*>(lf) - bytes.data()) : bytes.size();
    const std::string_view piece = bytes.substr(0, length);
    if (!lf) {
      AppendWithoutCr(piece);
      line_started_ = true;
      break;
    }
    // The common case, a whole line without CR, goes to the list uncopied.
    if (pending_.empty() && piece.find('\r') == std::string_view::npos) {
      list_.Add(piece);
    } else {
      AppendWithoutCr(piece);
      list_.Add(pending_);
      pending_.clear();
    }
    line_started_ = false;
    bytes.remove_prefix(length + 1);
  }
  return !ended_;
}

void LineSplitter::Finish() {
  if (line_started_ && !ended_) list_.Add(pending_);
  pending_.clear();
  line_started_ = false;
  ended_ = true;
}

void LoadExtraFile(vcl::TStrings& list, const char* path) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; anything but a
  // regular file is refused right after.
  FileDescriptor file(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return;
  struct stat info {};
  if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  list.Reserve(static_cast<size_t>(info.st_size));

  LineSplitter splitter(list);
  const auto buffer = std::make_unique<char[]>(kChunk);
  for (;;) {
    const ssize_t got = read(file.get(), buffer.get(), kChunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the end, or a read error that ends the file here
    if (!splitter.Feed(std::string_view(buffer.get(), static_cast<size_t>(got)))) break;
  }
  splitter.Finish();
}

}  // namespace velmor
