// Which tile a typed character presses, from the records alone.

#include <gtest/gtest.h>

#include "game/ExtraFile.h"
#include "game/proc.h"
#include "tests/support/TestSupport.h"
#include "ui/TileKeys.h"

namespace velmor::testing {
namespace {

// A form with `entry`, and only it, dealt.
std::unique_ptr<TForm1> Dealt(const vcl::AnsiString& entry) {
  auto form = MakeForm();
  SetWordList(*form, {entry});
  Random random([] { return 7u; });
  NewGame(*form, random);
  return form;
}

// The numbers of the enabled tiles carrying `letter`, ascending.
std::vector<int> TilesWith(const TForm1& form, const vcl::AnsiString& letter) {
  std::vector<int> tiles;
  for (int n = 1; n <= kTileCount; ++n) {
    if (Tile(form, n).Enabled() && Tile(form, n).Caption() == letter) tiles.push_back(n);
  }
  return tiles;
}

TEST(TileKeys, TheRussianLetterOnEachKeyInEitherCase) {
  const char* keys = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`";
  const vcl::AnsiString letters = W("ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ");
  for (size_t i = 0; keys[i]; ++i) {
    const char key = keys[i];
    EXPECT_EQ(ui::RussianLetterOnKey(static_cast<char32_t>(key)), letters[i]) << key;
    if (key >= 'a' && key <= 'z') {
      EXPECT_EQ(ui::RussianLetterOnKey(static_cast<char32_t>(key - 'a' + 'A')), letters[i]) << key;
    }
  }
  // The shifted punctuation is other Russian punctuation, not letters; the
  // Russian letters themselves, digits and the rest are on no key.
  for (const char32_t other : {U'{', U'}', U':', U'"', U'<', U'>', U'~', U'1', U' ', U'/', U'\0',
                               U'й', U'Й', U'ё', U'\uFF51' /* full-width q */}) {
    EXPECT_EQ(ui::RussianLetterOnKey(other), 0) << static_cast<uint32_t>(other);
  }
}

struct TypedCase {
  const char* name;
  const char* dealt;  // the one entry dealt
  char32_t typed;
  const char* pressed;  // the caption of the tile it presses; nullptr: none
};

void PrintTo(const TypedCase& c, std::ostream* os) {
  *os << c.name;
}

class TileForTyped : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TileForTyped, PressesTheTileCarryingIt) {
  const TypedCase& c = GetParam();
  const auto form = Dealt(W(c.dealt));
  vcl::TControl* tile = ui::TileForTyped(*form, c.typed);
  if (!c.pressed) {
    EXPECT_EQ(tile, nullptr) << (tile ? tile->Name() : "");
    return;
  }
  ASSERT_NE(tile, nullptr);
  const std::vector<int> carrying = TilesWith(*form, W(c.pressed));
  ASSERT_FALSE(carrying.empty());
  EXPECT_EQ(tile, &Tile(*form, carrying.front()));
}

INSTANTIATE_TEST_SUITE_P(
    TileKeys, TileForTyped,
    ::testing::Values(TypedCase{"RussianLowerCase", "КОЛОС", U'к', "К"},
                      TypedCase{"RussianCapital", "КОЛОС", U'К', "К"},
                      TypedCase{"LatinKey", "КОЛОС", U'r', "К"},
                      TypedCase{"LatinCapitalKey", "КОЛОС", U'R', "К"},
                      TypedCase{"LatinKeyOfARepeatedLetter", "КОЛОС", U'J', "О"},
                      TypedCase{"NotDealt", "КОЛОС", U'я', nullptr},
                      TypedCase{"KeyOfALetterNotDealt", "КОЛОС", U'z', nullptr},
                      TypedCase{"Digit", "КОЛОС", U'1', nullptr},
                      TypedCase{"OpenBracketIsKha", "ХЪЖЭБЮЁ", U'[', "Х"},
                      TypedCase{"CloseBracketIsHardSign", "ХЪЖЭБЮЁ", U']', "Ъ"},
                      TypedCase{"SemicolonIsZhe", "ХЪЖЭБЮЁ", U';', "Ж"},
                      TypedCase{"ApostropheIsE", "ХЪЖЭБЮЁ", U'\'', "Э"},
                      TypedCase{"CommaIsBe", "ХЪЖЭБЮЁ", U',', "Б"},
                      TypedCase{"FullStopIsYu", "ХЪЖЭБЮЁ", U'.', "Ю"},
                      TypedCase{"BacktickIsYo", "ХЪЖЭБЮЁ", U'`', "Ё"},
                      TypedCase{"SmallYo", "ХЪЖЭБЮЁ", U'ё', "Ё"},
                      TypedCase{"ShiftedBracketIsNoLetter", "ХЪЖЭБЮЁ", U'{', nullptr},
                      TypedCase{"TildeIsNoLetter", "ХЪЖЭБЮЁ", U'~', nullptr},
                      TypedCase{"LowerCaseTileByItself", "хъжэбюё", U'ж', "ж"},
                      TypedCase{"LowerCaseTileByCapital", "хъжэбюё", U'Ё', "ё"},
                      TypedCase{"LowerCaseTileByPunctuationKey", "хъжэбюё", U'[', "х"},
                      TypedCase{"LowerCaseTileByBacktick", "хъжэбюё", U'`', "ё"},
                      // The other Cyrillic letters of the code page have their cases too;
                      // a Latin look-alike is another letter.
                      TypedCase{"SmallYi", "ЇҐЄІЎЂЉЏЅЈ", U'ї', "Ї"},
                      TypedCase{"SmallGhe", "ЇҐЄІЎЂЉЏЅЈ", U'ґ', "Ґ"},
                      TypedCase{"SmallUkrainianIe", "ЇҐЄІЎЂЉЏЅЈ", U'є', "Є"},
                      TypedCase{"SmallDottedI", "ЇҐЄІЎЂЉЏЅЈ", U'і', "І"},
                      TypedCase{"SmallShortU", "ЇҐЄІЎЂЉЏЅЈ", U'ў', "Ў"},
                      TypedCase{"SmallDje", "ЇҐЄІЎЂЉЏЅЈ", U'ђ', "Ђ"},
                      TypedCase{"SmallLje", "ЇҐЄІЎЂЉЏЅЈ", U'љ', "Љ"},
                      TypedCase{"SmallDzhe", "ЇҐЄІЎЂЉЏЅЈ", U'џ', "Џ"},
                      TypedCase{"SmallDze", "ЇҐЄІЎЂЉЏЅЈ", U'ѕ', "Ѕ"},
                      TypedCase{"SmallJe", "ЇҐЄІЎЂЉЏЅЈ", U'ј', "Ј"},
                      TypedCase{"LatinIIsNotDottedI", "ЇҐЄІЎЂЉЏЅЈ", U'i', nullptr},
                      TypedCase{"LatinJIsNotJe", "ЇҐЄІЎЂЉЏЅЈ", U'j', nullptr},
                      TypedCase{"CapitalOfALowerCaseTile", "їґєіўђљџѕј", U'Ґ', "ґ"},
                      TypedCase{"CapitalShortUOfALowerCaseTile", "їґєіўђљџѕј", U'Ў', "ў"},
                      // An exact Latin caption wins over the Russian letter on its key.
                      TypedCase{"LatinCaption", "ТАPЕЛКА", U'p', "P"},
                      TypedCase{"LatinCaptionByCapital", "ТАPЕЛКА", U'P', "P"},
                      TypedCase{"RussianBesideALatinCaption", "ТАPЕЛКА", U'f', "А"},
                      // Latin entries are dealt in capitals.
                      TypedCase{"LatinEntry", "zebra", U'z', "Z"},
                      // What the code page lacks presses nothing, whatever its case.
                      TypedCase{"SharpS", "SSS", U'ß', nullptr},
                      TypedCase{"Emoji", "КОЛОС", U'\U0001F600', nullptr},
                      TypedCase{"GreekOmega", "КОЛОС", U'ω', nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

// A repeated letter presses its tiles in ascending order, by its key too.
TEST(TileKeys, TheLowestNumberedEnabledTileOfARepeatedLetter) {
  const auto form = Dealt(W("КОЛОС"));
  const std::vector<int> o = TilesWith(*form, W("О"));
  ASSERT_EQ(o.size(), 2u);
  for (const char32_t typed : {U'о', U'О', U'j'}) {
    EXPECT_EQ(ui::TileForTyped(*form, typed), &Tile(*form, o[0])) << static_cast<uint32_t>(typed);
  }
  Tile(*form, o[0]).OnClick(&Tile(*form, o[0]));
  ASSERT_FALSE(Tile(*form, o[0]).Enabled());
  EXPECT_EQ(ui::TileForTyped(*form, U'j'), &Tile(*form, o[1]));
  Tile(*form, o[1]).OnClick(&Tile(*form, o[1]));
  EXPECT_EQ(ui::TileForTyped(*form, U'о'), nullptr);
}

// A lower-case entry of the player's word file is dealt as it stands, and
// typed in either case.
TEST(TileKeys, LowerCaseTilesFromTheWordFile) {
  TempWorkingDirectory dir;
  dir.Write(kExtraFileName, "колос\n");
  auto form = MakeFormHere();
  const vcl::TStrings& list = WordList(*form);
  ASSERT_GT(list.Count(), 0);
  const vcl::AnsiString entry = list.Get(list.Count() - 1);
  ASSERT_EQ(entry, W("колос"));
  SetWordList(*form, {entry});
  Random random([] { return 5u; });
  NewGame(*form, random);
  for (const char32_t typed : {U'к', U'К', U'r', U'R'}) {
    vcl::TControl* tile = ui::TileForTyped(*form, typed);
    ASSERT_NE(tile, nullptr) << static_cast<uint32_t>(typed);
    EXPECT_EQ(tile->Caption(), W("к"));
  }
}

// Nothing under the success panel is pressed, nor on a board not shown.
TEST(TileKeys, NothingUnderTheSuccessPanel) {
  const auto form = Dealt(W("КОЛОС"));
  ASSERT_NE(ui::TileForTyped(*form, U'к'), nullptr);
  form->FindControl("Panel6")->SetVisible(true);
  for (const char32_t typed : {U'к', U'К', U'r', U'о'}) {
    EXPECT_EQ(ui::TileForTyped(*form, typed), nullptr) << static_cast<uint32_t>(typed);
  }
  form->FindControl("Panel6")->SetVisible(false);
  form->FindControl("Panel1")->SetVisible(false);
  EXPECT_EQ(ui::TileForTyped(*form, U'к'), nullptr);
}

}  // namespace
}  // namespace velmor::testing
