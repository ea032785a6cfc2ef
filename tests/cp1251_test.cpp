/*
 * Checks the Windows-1251 tables in both directions, first byte by byte, then through whole
 * strings and UTF-8, including input that the code page or UTF-8 cannot hold.
 */
#include "vcl/Cp1251.h"

#include <gtest/gtest.h>

namespace vcl::cp1251 {
namespace {

TEST(Cp1251, EveryByteSurvivesTheRoundTrip) {
  for (int b = 0; b < 256; ++b) {
    const char32_t u = ToUnicode(static_cast<unsigned char>(b));
    const auto back = FromUnicode(u);
    // An assertion that ends the test here keeps the next line from dereferencing an empty
    // optional.
    ASSERT_TRUE(back.has_value()) << "byte " << b;
    EXPECT_EQ(*back, b) << "byte " << b;
  }
}

TEST(Cp1251, NoTwoBytesShareACodePoint) {
  std::u32string all;
  for (int b = 0; b < 256; ++b) all += ToUnicode(static_cast<unsigned char>(b));
  // If two bytes shared a code point, both would encode to the same byte, and the result would
  // differ from the 256 bytes in order.
  EXPECT_EQ(Encode(all), [] {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
  }());
}

TEST(Cp1251, KnownLetters) {
  struct Case {
    unsigned char byte;
    char32_t code_point;
  };
  const Case cases[] = {
      {0xC0, U'А'}, {0xDF, U'Я'}, {0xE0, U'а'}, {0xFF, U'я'}, {0xA8, U'Ё'},
      {0xB8, U'ё'}, {0x50, U'P'}, {0x20, U' '}, {0xB9, U'№'}, {0x1A, 0x1A},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUnicode(c.byte), c.code_point);
    EXPECT_EQ(FromUnicode(c.code_point), c.byte);
  }
}

TEST(Cp1251, CharactersOutsideTheCodePage) {
  for (char32_t c : std::u32string(U"\u20AD中😀\u0100\u00E9")) {
    EXPECT_FALSE(FromUnicode(c).has_value()) << static_cast<unsigned>(c);
  }
  // Encode puts a question mark for 中 and keeps the rest, while EncodeExact gives no value for the
  // whole string.
  EXPECT_EQ(Encode(U"Я中"), "\xDF?");
  EXPECT_FALSE(EncodeExact(U"Я中").has_value());
  EXPECT_EQ(EncodeExact(U"Я"), "\xDF");
}

TEST(Cp1251, Utf8BothWays) {
  EXPECT_EQ(FromUtf8("ТОВАР"), "\xD2\xCE\xC2\xC0\xD0");
  EXPECT_EQ(ToUtf8("\xD2\xCE\xC2\xC0\xD0"), "ТОВАР");
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(FromUtf8(ToUtf8(all)), all);
}

TEST(Cp1251, MalformedUtf8BecomesQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  // Each rejected byte gives its own question mark, so the three-byte surrogate gives three; after
  // D0, the 41 is read afresh as A.
  const Case cases[] = {
      {"\xD0", "?"},                 // cut short
      {"\xD0\x41", "?A"},            // bad continuation
      {"\xC0\x80", "??"},            // overlong
      {"\xED\xA0\x80", "???"},       // surrogate
      {"\xF4\x90\x80\x80", "????"},  // past U+10FFFF
      {"\xFF", "?"},
      {"a\xE2\x82\xAC", "a\x88"},  // the euro sign is 0x88
  };
  for (const auto& c : cases) EXPECT_EQ(FromUtf8(c.utf8), c.bytes) << c.utf8;
}

}  // namespace
}  // namespace vcl::cp1251
