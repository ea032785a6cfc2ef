// What an edit box keeps of what is typed or pasted, whatever box shows it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/EditRules.h"

namespace {

// Capitals as a window system gives them, for what these cases type: Latin,
// Russian, "ß" and the "ﬁ" ligature expand; µ's capital is Greek.
std::u16string ToUpper(std::u16string_view text) {
  std::u16string out;
  for (const char16_t c : text) {
    if (c >= u'a' && c <= u'z') {
      out += static_cast<char16_t>(c - u'a' + u'A');
    } else if (c >= u'а' && c <= u'я') {
      out += static_cast<char16_t>(c - 0x20);
    } else if (c >= 0x0450 && c <= 0x045F) {
      out += static_cast<char16_t>(c - 0x50);
    } else if (c == u'ß') {
      out += u"SS";
    } else if (c == u'\uFB01') {
      out += u"FI";
    } else if (c == u'µ') {
      out += u'\u039C';
    } else if (c == u'ω') {
      out += u'Ω';
    } else {
      out += c;
    }
  }
  return out;
}

std::string Units(std::u16string_view text) {
  std::string out;
  for (const char16_t c : text) out += "\\u" + std::to_string(static_cast<unsigned>(c));
  return out;
}

TEST(EditRules, WhatABoxKeeps) {
  const struct {
    std::u16string_view character;
    bool kept;
  } cases[] = {
      {u"к", true},       {u"Ё", true},     {u"z", true},
      {u"№", true},       {u"€", true},     {u" ", true},
      {u"SS", true},      {u"\t", false},   {u"\n", false},
      {u"\x1B", false},   {u"\x7F", false}, {std::u16string_view(u"\0", 1), false},
      {u"ω", false},      {u"ß", false},    {u"\U0001F600", false},  // a surrogate pair
      {u"\xD83D", false},                                            // half of one
      {u"\xDE00", false}, {u"Sß", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::KeepsInEditBox(c.character), c.kept) << Units(c.character);
  }
}

// The capital is asked of each character whole: a surrogate pair as one,
// a lone half by itself.
TEST(EditRules, CapitalsAreAskedOfWholeCharacters) {
  std::vector<std::u16string> asked;
  const auto to_upper = [&](std::u16string_view piece) {
    asked.emplace_back(piece);
    return ToUpper(piece);
  };
  ui::EditBoxText(u"к\U0001F600л\xD83Dм", 0, u"", true, 0, to_upper);
  EXPECT_EQ(asked, (std::vector<std::u16string>{u"к", u"\U0001F600", u"л", u"\xD83D", u"м"}));
  asked.clear();
  ui::EditBoxText(u"кл", 0, u"", false, 0, to_upper);
  EXPECT_TRUE(asked.empty());
}

struct EditCase {
  const char* name;
  std::u16string_view input;
  size_t caret;
  std::u16string_view current;
  bool upper_case;
  size_t max_length;
  std::u16string_view text;  // kept
  size_t caret_after;
};

void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

class EditBoxText : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditBoxText, KeepsWhatTheBoxTakes) {
  const EditCase& c = GetParam();
  const ui::EditedText edited =
      ui::EditBoxText(c.input, c.caret, c.current, c.upper_case, c.max_length, ToUpper);
  EXPECT_EQ(edited.text, c.text) << Units(edited.text);
  EXPECT_EQ(edited.caret, c.caret_after);
}

INSTANTIATE_TEST_SUITE_P(
    EditRules, EditBoxText,
    ::testing::Values(
        EditCase{"TypedInCapitals", u"кол", 3, u"ко", true, 0, u"КОЛ", 3},
        EditCase{"AsTypedWithoutCapitals", u"Кол", 3, u"Ко", false, 0, u"Кол", 3},
        EditCase{"ControlCharactersDropped", u"а\tб\nв", 5, u"", true, 0, u"АБВ", 3},
        EditCase{"TheCaretMovesWithWhatWasDropped", u"\t\tк", 2, u"", true, 0, u"К", 0},
        EditCase{"ANulDropped", std::u16string_view(u"а\0б", 3), 2, u"", true, 0, u"АБ", 1},
        EditCase{"WhatTheCodePageLacksDropped", u"аωб", 2, u"", false, 0, u"аб", 1},
        EditCase{"ASurrogatePairDroppedWhole", u"к\U0001F600л", 3, u"", true, 0, u"КЛ", 1},
        EditCase{"ACaretInsideAPairGoesAfterIt", u"к\U0001F600л", 2, u"", true, 0, u"КЛ", 1},
        EditCase{"ALoneSurrogateDropped", u"к\xD83Dл", 2, u"", true, 0, u"КЛ", 1},
        EditCase{"SharpSBecomesTwoCapitals", u"straße", 6, u"", true, 0, u"STRASSE", 7},
        EditCase{"SharpSWithoutCapitalsIsDropped", u"straße", 6, u"", false, 0, u"strae", 5},
        EditCase{"ALigatureBecomesItsCapitals", u"\uFB01x", 1, u"", true, 0, u"FIX", 2},
        // µ's capital is Greek, which the code page lacks: µ stays as typed.
        EditCase{"ACapitalTheCodePageLacksKeepsTheLetter", u"µк", 2, u"", true, 0, u"µК", 2},
        EditCase{"NeitherCaseHeldIsDropped", u"ωк", 1, u"", true, 0, u"К", 0},
        EditCase{"CaretBeyondTheText", u"ab", 9, u"", true, 0, u"AB", 2},
        EditCase{"NoLimit", u"АБВГДЕЖЗ", 8, u"", true, 0, u"АБВГДЕЖЗ", 8},
        EditCase{"TypedUpToTheLimit", u"АБВГД", 5, u"АБВГ", true, 5, u"АБВГД", 5},
        EditCase{"TypedPastTheLimit", u"АБВГДЕ", 6, u"АБВГД", true, 5, u"АБВГД", 5},
        // "ГДЕЖ" pasted after "А" of "АБВ", limit 5: what fits of the paste.
        EditCase{"PastedOverTheLimitInTheMiddle", u"АГДЕЖБВ", 5, u"АБВ", true, 5, u"АГДБВ", 3},
        EditCase{"PastedOverTheLimitAtTheStart", u"ГДЕЖАБВ", 4, u"АБВ", true, 5, u"ГДАБВ", 2},
        EditCase{"PastedIntoAnEmptyBox", u"абвгдежз", 8, u"", true, 5, u"АБВГД", 5},
        // "БВ" selected and "жжжж" pasted over it.
        EditCase{"PastedOverASelection", u"АжжжжГД", 5, u"АБВГД", true, 5, u"АЖЖГД", 3},
        // The paste is cut after what it expands to.
        EditCase{"AnExpansionCutToTheLimit", u"АБВГß", 5, u"АБВГ", true, 5, u"АБВГS", 5},
        // A letter typed before the same letter, past the limit: the box
        // cannot tell which was typed, and the text stays as it was.
        EditCase{"ARepeatedLetterPastTheLimit", u"ААБВ", 1, u"АБВ", true, 3, u"АБВ", 1},
        // A box whose text was already longer than the limit is cut to it.
        EditCase{"TextAlreadyOverTheLimit", u"АБВГДЕЖ", 7, u"АБВГДЕ", true, 5, u"АБВГД", 5},
        EditCase{"TextAlreadyOverTheLimitCaretAtTheStart", u"ЖАБВГДЕ", 1, u"АБВГДЕ", true, 5,
                 u"ЖАБВГ", 1}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace

// The description's MaxLength as a limit: what is no number, or more than a
// size holds, limits nothing rather than wrapping round to a small limit.
TEST(EditRules, TheStyleOfABox) {
  struct Case {
    const char* max_length;  // nullptr: not given
    size_t expected;
  };
  const Case cases[] = {{nullptr, 0},
                        {"16", 16},
                        {"0", 0},
                        {"", 0},
                        {"-5", 0},
                        {"12abc", 0},
                        {"99999999999999999999999", 0}};
  for (const Case& c : cases) {
    vcl::TControl box("Edit1", nullptr, vcl::ControlKind::Edit);
    if (c.max_length) box.Style["MaxLength"] = c.max_length;
    EXPECT_EQ(ui::EditBoxStyleOf(box).max_length, c.expected)
        << (c.max_length ? c.max_length : "(none)");
  }
  vcl::TControl box("Edit2", nullptr, vcl::ControlKind::Edit);
  EXPECT_FALSE(ui::EditBoxStyleOf(box).read_only);
  EXPECT_FALSE(ui::EditBoxStyleOf(box).upper_case);
  box.Style["ReadOnly"] = "True";
  box.Style["CharCase"] = "ecUpperCase";
  EXPECT_TRUE(ui::EditBoxStyleOf(box).read_only);
  EXPECT_TRUE(ui::EditBoxStyleOf(box).upper_case);
}
