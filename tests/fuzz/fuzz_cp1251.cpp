// The Windows-1251 conversion: every byte string survives both round trips
// (through UTF-32 and through UTF-8), no UTF-8 input breaks the decoder,
// and the table agrees with glibc's iconv for every byte it defines.

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "vcl/Cp1251.h"

namespace {

// glibc's table, byte to code point; nothing for the byte it leaves out.
std::array<std::optional<char32_t>, 256> GlibcTable() {
  std::array<std::optional<char32_t>, 256> table{};
  iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1251");
  if (cd == reinterpret_cast<iconv_t>(-1)) abort();
  for (int b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    unsigned char out[4] = {};
    char* in_p = &in;
    char* out_p = reinterpret_cast<char*>(out);
    size_t in_left = 1, out_left = 4;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in_p, &in_left, &out_p, &out_left) != static_cast<size_t>(-1)) {
      table[b] = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
    }
  }
  iconv_close(cd);
  return table;
}

const std::array<std::optional<char32_t>, 256> kGlibc = GlibcTable();

const std::map<char32_t, unsigned char> kGlibcBack = [] {
  std::map<char32_t, unsigned char> back;
  for (int b = 0; b < 256; ++b) {
    if (kGlibc[b]) back[*kGlibc[b]] = static_cast<unsigned char>(b);
  }
  return back;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // Bytes: both round trips give them back.
  if (vcl::cp1251::Encode(vcl::cp1251::Decode(bytes)) != bytes) abort();
  if (vcl::cp1251::FromUtf8(vcl::cp1251::ToUtf8(bytes)) != bytes) abort();
  for (unsigned char b : bytes) {
    // glibc leaves 0x98 undefined; the program keeps it as U+0098.
    const char32_t ours = vcl::cp1251::ToUnicode(b);
    if (b == 0x98 ? ours != 0x98 : kGlibc[b] != ours) abort();
  }

  // Code points, four bytes each: the byte for one, exactly when glibc has
  // one (bar U+0098).
  for (size_t i = 0; i + 4 <= size; i += 4) {
    const char32_t cp = static_cast<char32_t>(data[i] | data[i + 1] << 8 | data[i + 2] << 16 |
                                              (data[i + 3] & 0x1F) << 24);
    const auto ours = vcl::cp1251::FromUnicode(cp);
    const auto it = kGlibcBack.find(cp);
    const std::optional<unsigned char> theirs = cp == 0x98 ? std::optional<unsigned char>(0x98)
                                                : it == kGlibcBack.end()
                                                    ? std::nullopt
                                                    : std::optional(it->second);
    if (ours != theirs) abort();
  }

  // Any text as UTF-8: decodes without harm, and text the code page holds
  // comes back as it was.
  const vcl::AnsiString decoded = vcl::cp1251::FromUtf8(bytes);
  if (decoded.find('?') == std::string::npos && vcl::cp1251::ToUtf8(decoded) != bytes) {
    // Only well-formed UTF-8 of characters the code page holds gets here
    // without a '?'; it must round-trip.
    abort();
  }
  return 0;
}
