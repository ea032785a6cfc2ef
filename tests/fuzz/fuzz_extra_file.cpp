// The extra file's reader against a plain reading of the line rules, for a
// file of known size and one that reports none, appended to a list that
// already holds a line.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/ExtraFile.h"

namespace {

// The rules, one byte at a time: a line ends at LF; CR is dropped wherever
// it stands; Ctrl+Z as a line's first byte ends the file; the last line
// needs no LF.
std::vector<std::string> Reference(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == '\x1A') break;
    std::string line;
    while (i < bytes.size() && bytes[i] != '\n') {
      if (bytes[i] != '\r') line += bytes[i];
      ++i;
    }
    lines.push_back(line);
    if (i < bytes.size()) ++i;  // the LF
  }
  return lines;
}

void Check(int fd, std::string_view bytes, size_t size_at_open,
           const std::vector<std::string>& expected) {
  lseek(fd, 0, SEEK_SET);
  vcl::TStrings list;
  list.Add("first");
  velmor::ReadExtraFile(list, fd, size_at_open);
  if (list.Count() != static_cast<int>(expected.size()) + 1 || list.Get(0) != "first") abort();
  for (size_t i = 0; i < expected.size(); ++i) {
    if (list.View(static_cast<int>(i) + 1) != expected[i]) abort();
  }
  list.Add("last");  // the list goes on cleanly after what was read
  if (list.Get(list.Count() - 1) != "last") abort();
  (void)bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static const int fd = memfd_create("velmor.dic", 0);
  if (fd < 0) abort();
  if (ftruncate(fd, 0) != 0) abort();
  if (size && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) abort();
  const auto expected = Reference(bytes);
  Check(fd, bytes, size, expected);  // the size the file had when opened
  Check(fd, bytes, 0, expected);     // a file that reports no size
  return 0;
}
