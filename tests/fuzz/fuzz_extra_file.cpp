// The extra file's reader against a plain reading of the line rules and of
// the choice between Windows-1251 and UTF-8, for a file of known size and
// one that reports none, appended to a list that already holds a line.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ExtraFile.h"
#include "vcl/Cp1251.h"

namespace {

// The lines, one byte at a time, CRs still in them: a line ends at LF;
// Ctrl+Z as a line's first byte ends the file; the last line needs no LF.
std::vector<std::string> RawLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == '\x1A') break;
    std::string line;
    while (i < bytes.size() && bytes[i] != '\n') line += bytes[i++];
    lines.push_back(line);
    if (i < bytes.size()) ++i;  // the LF
  }
  return lines;
}

// The length of the well-formed UTF-8 sequence at `i`, by Unicode's table
// of well-formed byte sequences; 0 for none.
size_t WellFormed(std::string_view s, size_t i) {
  struct Row {
    unsigned first_lo, first_hi, second_lo, second_hi;
    size_t length;
  };
  static constexpr Row kRows[] = {
      {0x00, 0x7F, 0, 0, 1},       {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
      {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
      {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4}};
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  for (const Row& row : kRows) {
    if (byte(0) < row.first_lo || byte(0) > row.first_hi) continue;
    if (row.length == 1) return 1;
    if (i + row.length > s.size()) return 0;
    if (byte(1) < row.second_lo || byte(1) > row.second_hi) return 0;
    for (size_t k = 2; k < row.length; ++k) {
      if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    }
    return row.length;
  }
  return 0;
}

char32_t CodePoint(std::string_view s, size_t i, size_t length) {
  static constexpr unsigned kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t c = static_cast<unsigned char>(s[i]) & kLeadBits[length];
  for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return c;
}

// A line of UTF-8 in Windows-1251, CRs dropped; nothing when it holds a
// sequence that is not well formed or a character the code page lacks.
std::optional<std::string> LineFromUtf8(std::string_view line) {
  static const std::map<char32_t, char> code_page = [] {
    std::map<char32_t, char> m;
    for (int b = 0; b < 256; ++b) {
      m[vcl::cp1251::ToUnicode(static_cast<unsigned char>(b))] = static_cast<char>(b);
    }
    return m;
  }();
  std::string out;
  for (size_t i = 0; i < line.size();) {
    const size_t length = WellFormed(line, i);
    if (length == 0) return std::nullopt;
    const auto found = code_page.find(CodePoint(line, i, length));
    if (found == code_page.end()) return std::nullopt;
    if (found->second != '\r') out += found->second;
    i += length;
  }
  return out;
}

// UTF-8 when marked, or when the text up to a Ctrl+Z that starts a line is
// well formed throughout with a sequence of more than one byte.
bool ReadAsUtf8(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return true;
  size_t end = 0;
  while (end < bytes.size() && !(bytes[end] == '\x1A' && (end == 0 || bytes[end - 1] == '\n'))) {
    ++end;
  }
  bool multi_byte = false;
  for (size_t i = 0; i < end;) {
    const size_t length = WellFormed(bytes.substr(0, end), i);
    if (length == 0) return false;
    multi_byte = multi_byte || length > 1;
    i += length;
  }
  return multi_byte;
}

std::vector<std::string> Reference(std::string_view bytes) {
  std::vector<std::string> lines;
  if (ReadAsUtf8(bytes)) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    for (const std::string& raw : RawLines(bytes)) {
      if (auto line = LineFromUtf8(raw)) lines.push_back(*line);
    }
    return lines;
  }
  for (std::string line : RawLines(bytes)) {
    std::erase(line, '\r');
    lines.push_back(line);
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
  // A walk over the lines reads the same ones.
  size_t walked = 0;
  bool same = true;
  list.ForEach(1, [&](int i, std::string_view line) {
    same = same && static_cast<size_t>(i) == walked + 1 && walked < expected.size() &&
           line == expected[walked];
    ++walked;
  });
  if (!same || walked != expected.size()) abort();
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
