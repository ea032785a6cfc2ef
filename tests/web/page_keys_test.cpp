// The page's keydowns as the game knows them: what webview/PageKeys makes of
// a KeyboardEvent's key and code.

#include <gtest/gtest.h>

#include <string>

#include "webview/PageKeys.h"

namespace {

struct Case {
  const char* what;
  std::string key, code;
  ui::Key expected_key;
  char32_t expected_typed;
};

class PageKeys : public ::testing::TestWithParam<Case> {};

TEST_P(PageKeys, KeyAndTypedCharacter) {
  const Case& c = GetParam();
  const ui::KeyEvent event = webview::KeyFromPage(c.key, c.code, {});
  EXPECT_EQ(event.key, c.expected_key);
  EXPECT_EQ(static_cast<uint32_t>(event.typed), static_cast<uint32_t>(c.expected_typed));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PageKeys,
    ::testing::Values(Case{"Backspace", "Backspace", "Backspace", ui::Key::Backspace, 0},
                      Case{"Enter", "Enter", "Enter", ui::Key::Enter, 0},
                      Case{"NumpadEnter", "Enter", "NumpadEnter", ui::Key::Enter, 0},
                      Case{"Space", " ", "Space", ui::Key::Space, 0},
                      Case{"Tab", "Tab", "Tab", ui::Key::Tab, 0},
                      Case{"PageUp", "PageUp", "PageUp", ui::Key::PageUp, 0},
                      Case{"PageDown", "PageDown", "PageDown", ui::Key::PageDown, 0},
                      Case{"F2", "F2", "F2", ui::Key::F2, 0},
                      // A Cyrillic letter, typed on the Russian layout.
                      Case{"CyrillicYa", "\xD1\x8F", "KeyZ", ui::Key::Other, U'\u044F'},
                      Case{"CyrillicCapitalYo", "\xD0\x81", "Backquote", ui::Key::Other, U'\u0401'},
                      // The key of N and Q by its place, whatever it types: Ctrl+N on the
                      // Russian layout is the key of «т».
                      Case{"NOnRussianLayout", "\xD1\x82", "KeyN", ui::Key::N, U'\u0442'},
                      Case{"QOnLatinLayout", "q", "KeyQ", ui::Key::Q, U'q'},
                      Case{"LatinLetter", "r", "KeyR", ui::Key::Other, U'r'},
                      // Keys that type nothing, and what is no single character.
                      Case{"Shift", "Shift", "ShiftLeft", ui::Key::Other, 0},
                      Case{"DeadKey", "Dead", "Quote", ui::Key::Other, 0},
                      Case{"Unidentified", "Unidentified", "", ui::Key::Other, 0},
                      Case{"Empty", "", "", ui::Key::Other, 0},
                      Case{"TwoCharacters", "\xD1\x8F\xD1\x8F", "KeyZ", ui::Key::Other, 0},
                      Case{"MalformedUtf8", "\xD1", "KeyZ", ui::Key::Other, 0},
                      Case{"ControlCharacter", "\x7F", "Delete", ui::Key::Other, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

TEST(PageKeysModifiers, AreCarriedAsTheyCame) {
  const ui::KeyEvent event = webview::KeyFromPage(
      "n", "KeyN", {.shift = true, .control = true, .alt = false, .repeat = true});
  EXPECT_TRUE(event.shift);
  EXPECT_TRUE(event.control);
  EXPECT_FALSE(event.alt);
  EXPECT_TRUE(event.repeat);
}

// Cmd+N and Cmd+Q on a Mac, Win+N elsewhere: the system's keys, which give
// the game no command, whichever modifier the page's menu keys use.
TEST(PageKeysModifiers, MetaIsNeverTheMenusModifier) {
  const ui::KeyEvent event = webview::KeyFromPage("n", "KeyN", {.meta = true});
  EXPECT_TRUE(event.control && event.alt);
}

}  // namespace
