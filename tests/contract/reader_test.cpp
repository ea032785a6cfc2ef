// What a control is to a screen reader, as the rulebook says it for every
// front-end: the records' reader views (role, name, value, states, default
// action) and the announcements a press makes, from the form alone, with no
// display. Each front-end's own tests check only that it hands these on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/proc.h"
#include "tests/support/TestSupport.h"
#include "ui/Announcements.h"
#include "ui/ControlTraits.h"
#include "ui/EditRules.h"
#include "ui/PressAnnouncer.h"
#include "ui/ReaderView.h"

namespace velmor::testing {
namespace {

using ui::ReaderRole;
using ui::ReaderStates;

// States by the letters of their names, so that a table row reads as one
// line: Pressed, Unavailable, Invisible, Focusable, fOcused, Read-only.
ReaderStates S(std::string_view flags) {
  ReaderStates s;
  for (char c : flags) {
    switch (c) {
      case 'P':
        s.pressed = true;
        break;
      case 'U':
        s.unavailable = true;
        break;
      case 'I':
        s.invisible = true;
        break;
      case 'F':
        s.focusable = true;
        break;
      case 'O':
        s.focused = true;
        break;
      case 'R':
        s.read_only = true;
        break;
      default:
        ADD_FAILURE() << "no state " << c;
    }
  }
  return s;
}

std::string Flags(const ReaderStates& s) {
  std::string out;
  if (s.pressed) out += 'P';
  if (s.unavailable) out += 'U';
  if (s.invisible) out += 'I';
  if (s.focusable) out += 'F';
  if (s.focused) out += 'O';
  if (s.read_only) out += 'R';
  return out;
}

class Reader : public ::testing::Test {
 protected:
  // КОЛОС dealt onto tiles 1 to 5 (О, К, С, О, Л), with СОКОЛ in the list
  // too; tiles 6 to 16 blank.
  void SetUp() override { form_ = MakeDealtForm({W("КОЛОС"), W("СОКОЛ")}); }

  vcl::TControl& Control(const std::string& name) {
    if (name == form_->Name()) return *form_;
    vcl::TControl* c = form_->FindControl(name);
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  // A reader's default action, which is a click's press.
  bool Press(const std::string& name) { return ui::PressControl(Control(name)); }
  // The tiles of a word, pressed by their default actions.
  void PressWord(const char* utf8) {
    for (char letter : W(utf8)) {
      bool pressed = false;
      for (int n = 1; n <= kTileCount && !pressed; ++n) {
        vcl::TControl& tile = velmor::Tile(*form_, n);
        if (tile.Enabled() && tile.Caption() == std::string(1, letter))
          pressed = Press(tile.Name());
      }
      ASSERT_TRUE(pressed) << "no tile for " << int(letter);
    }
  }

  std::unique_ptr<TForm1> form_;
};

struct ViewCase {
  const char* name;
  std::vector<const char*> presses;  // a word of tiles ("КОЛ"), or a control
  const char* control;
  ReaderRole role;
  const char* spoken;  // UTF-8
  const char* states;  // as S() reads them
  bool press;          // has the default action «Нажать»
  bool announced;
};

void PrintTo(const ViewCase& c, std::ostream* os) {
  *os << c.name;
}

class Views : public Reader, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(Views, RecordsAreSeenAsTheirViewsSay) {
  const ViewCase& c = GetParam();
  for (const char* press : c.presses) {
    if (form_->FindControl(press)) {
      ASSERT_TRUE(Press(press)) << press;
    } else {
      PressWord(press);
    }
  }
  const ui::ReaderView view = ui::ReaderViewOf(Control(c.control));
  EXPECT_EQ(view.role, c.role);
  EXPECT_EQ(view.name, W(c.spoken));
  EXPECT_EQ(Flags(view.states), Flags(S(c.states)));
  EXPECT_EQ(view.default_action, c.press ? W("Нажать") : "");
  EXPECT_EQ(view.press_announced, c.announced);
  EXPECT_EQ(view.value.has_value(), c.role == ReaderRole::EditBox);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, Views,
    ::testing::Values(
        ViewCase{"TheFrame", {}, "Form1", ReaderRole::Frame, "Тарвилона", "F", false, false},
        ViewCase{"ADealtTile", {}, "SpeedButton2", ReaderRole::PushButton, "К", "F", true, true},
        // A greyed tile keeps its press, which does nothing until Del gives
        // its letter back; the keys pass it by.
        ViewCase{
            "AGreyedTile", {"К"}, "SpeedButton2", ReaderRole::PushButton, "К", "U", true, true},
        ViewCase{"ABlankTile", {}, "SpeedButton9", ReaderRole::PushButton, "", "UI", false, false},
        ViewCase{"DelWithNothingToTakeBack",
                 {},
                 "SpeedButton17",
                 ReaderRole::PushButton,
                 "Стереть последнюю букву",
                 "U",
                 true,
                 true},
        ViewCase{"DelWithALetter",
                 {"К"},
                 "SpeedButton17",
                 ReaderRole::PushButton,
                 "Стереть последнюю букву",
                 "F",
                 true,
                 true},
        ViewCase{"TheQuitButtonIsNotAnnounced",
                 {},
                 "SpeedButton19",
                 ReaderRole::PushButton,
                 "Выход",
                 "F",
                 true,
                 false},
        ViewCase{"TheCloseBox", {}, "Image2", ReaderRole::PushButton, "Закрыть", "F", true, false},
        ViewCase{
            "AnArrow", {}, "Next", ReaderRole::PushButton, "Следующая страница", "F", true, true},
        ViewCase{"TheWordSoFar", {"КО"}, "s1", ReaderRole::StaticText, "КО", "", false, false},
        ViewCase{
            "APictureThatDecorates", {}, "Image1", ReaderRole::Graphic, "", "UI", false, false},
        ViewCase{"AShape", {}, "Shape1", ReaderRole::Graphic, "", "UI", false, false},
        ViewCase{"TheHiddenWordList", {}, "M1", ReaderRole::Graphic, "", "UI", false, false},
        // A panel is focusable only where Tab can give it the focus.
        ViewCase{"APage", {}, "Panel3", ReaderRole::Panel, "", "", false, false},
        ViewCase{"TheBoard", {}, "Panel1", ReaderRole::Panel, "", "", false, false},
        ViewCase{"TheSuccessPanelHidden",
                 {},
                 "Panel6",
                 ReaderRole::Panel,
                 "ПРАВИЛЬНО!!!",
                 "I",
                 false,
                 false},
        // The success panel over the board: the panel takes the keys, and
        // nothing under it can be pressed or focused.
        ViewCase{"TheSuccessPanelOverTheBoard",
                 {"СОКОЛ"},
                 "Panel6",
                 ReaderRole::Panel,
                 "ПРАВИЛЬНО!!!",
                 "F",
                 false,
                 false},
        ViewCase{"ATileUnderTheSuccessPanel",
                 {"СОКОЛ"},
                 "SpeedButton5",
                 ReaderRole::PushButton,
                 "Л",
                 "U",
                 true,
                 true},
        ViewCase{"DelUnderTheSuccessPanel",
                 {"СОКОЛ"},
                 "SpeedButton17",
                 ReaderRole::PushButton,
                 "Стереть последнюю букву",
                 "U",
                 true,
                 true},
        ViewCase{"NewGameBesideTheSuccessPanel",
                 {"СОКОЛ"},
                 "SpeedButton18",
                 ReaderRole::PushButton,
                 "Новая игра",
                 "F",
                 true,
                 true},
        // A hidden page's controls: out of sight and out of the keys' way.
        ViewCase{"AHiddenPagesBox", {}, "Edit1", ReaderRole::EditBox, "Буквы", "I", false, false},
        ViewCase{"AHiddenPagesButton",
                 {},
                 "SpeedButton20",
                 ReaderRole::PushButton,
                 "Ввести",
                 "I",
                 true,
                 true},
        ViewCase{
            "AHiddenPagesLabel", {}, "Label7", ReaderRole::StaticText, "Буквы:", "I", false, false},
        ViewCase{"TheLettersBox",
                 {"Next", "Next"},
                 "Edit1",
                 ReaderRole::EditBox,
                 "Буквы",
                 "F",
                 false,
                 false},
        ViewCase{"TheAnswerBox",
                 {"Next", "Next"},
                 "Edit2",
                 ReaderRole::EditBox,
                 "Слова",
                 "FR",
                 false,
                 false},
        ViewCase{"TheFindButton",
                 {"Next", "Next"},
                 "SpeedButton20",
                 ReaderRole::PushButton,
                 "Ввести",
                 "F",
                 true,
                 true}),
    [](const auto& test) { return std::string(test.param.name); });

// What only the front-end knows: the focus, a press held down, the window.
TEST_F(Reader, TheFrontEndsFactsBecomeStates) {
  struct {
    const char* control;
    ui::ReaderContext context;
    const char* states;
  } cases[] = {
      {"SpeedButton2", {.focused = true}, "FO"},
      {"SpeedButton2", {.held_down = true}, "PF"},
      {"SpeedButton2", {.window_shown = false}, "I"},
      // Only a button is ever held down.
      {"Panel1", {.held_down = true}, ""},
      {"Form1", {.focused = true}, "FO"},
      {"Form1", {.window_shown = false}, "I"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Flags(ui::ReaderViewOf(Control(c.control), c.context).states), c.states)
        << c.control << " " << c.context.focused << c.context.held_down << c.context.window_shown;
  }
}

// A speed button without a handler is a button to whoever sees it, with
// nothing to press: no default action, no announcement, and no press by
// any path. The keys may still reach it, as they reach any shown button.
TEST_F(Reader, AButtonWithoutAHandlerIsAButtonWithNothingToPress) {
  vcl::TControl& quit = Control("SpeedButton19");
  quit.OnClick = nullptr;
  const ui::ReaderView view = ui::ReaderViewOf(quit);
  EXPECT_EQ(view.role, ReaderRole::PushButton);
  EXPECT_EQ(view.name, W("Выход"));
  EXPECT_EQ(view.default_action, "");
  EXPECT_FALSE(view.press_announced);
  EXPECT_EQ(Flags(view.states), "F");
  EXPECT_FALSE(ui::PressControl(quit));
}

TEST_F(Reader, ADescriptionIsTheRecordsHint) {
  vcl::TControl& tile = Control("SpeedButton2");
  EXPECT_EQ(ui::ReaderViewOf(tile).description, "");
  tile.Style["Hint"] = "'Буква ''К'''";
  EXPECT_EQ(ui::ReaderViewOf(tile).description, W("Буква 'К'"));
}

// An edit box hands a reader what it shows, never more: a finder's answer
// of millions of entries stays whole in the record.
TEST_F(Reader, ABoxsValueIsWhatItShows) {
  ASSERT_TRUE(Press("Next"));
  ASSERT_TRUE(Press("Next"));
  // 10 000 two-letter entries without a Russian capital all answer "QQ":
  // 40 000 characters.
  SetWordList(*form_, std::vector<vcl::AnsiString>(10'000, "QQ"));
  Control("Edit1").SetText("QQ");
  ASSERT_TRUE(Press("SpeedButton20"));
  const vcl::AnsiString& answer = Control("Edit2").Text();
  ASSERT_EQ(answer.size(), 40'000u);
  const ui::ReaderView view = ui::ReaderViewOf(Control("Edit2"));
  ASSERT_TRUE(view.value.has_value());
  EXPECT_EQ(*view.value, answer.substr(0, ui::kShownCharacters));
  EXPECT_EQ(view.value->size(), 32'767u);

  // An answer of 3 000 000 entries: 12 000 000 characters, of which the box
  // shows as many as before.
  vcl::AnsiString huge;
  huge.reserve(12'000'000);
  for (int i = 0; i < 3'000'000; ++i) huge += "QQ; ";
  Control("Edit2").SetText(huge);
  EXPECT_EQ(ui::ReaderViewOf(Control("Edit2")).value->size(), 32'767u);
  EXPECT_EQ(Control("Edit2").Text().size(), 12'000'000u);

  // Shorter than the box: all of it.
  SetWordList(*form_, {W("КОЛОС"), W("СОКОЛ")});
  Control("Edit1").SetText(W("КОЛОС"));
  ASSERT_TRUE(Press("SpeedButton20"));
  EXPECT_EQ(ui::ReaderViewOf(Control("Edit2")).value, W("КОЛОС; СОКОЛ; "));
  EXPECT_EQ(ui::ReaderViewOf(Control("Edit1")).value, W("КОЛОС"));
}

TEST_F(Reader, TheAnnouncerIsOutOfSightUntilItSpeaks) {
  const ui::ReaderView silent = ui::AnnouncerView("");
  EXPECT_EQ(silent.role, ReaderRole::Alert);
  EXPECT_EQ(Flags(silent.states), "I");
  const ui::ReaderView said = ui::AnnouncerView(W("К. Слово: К"));
  EXPECT_EQ(said.name, W("К. Слово: К"));
  EXPECT_EQ(Flags(said.states), "");
  EXPECT_EQ(said.default_action, "");
}

// The presses announced, by whatever path they come, and their words.
class Announcing : public Reader {
 protected:
  void Listen() {
    announcer_ = std::make_unique<ui::PressAnnouncer>(
        *form_, ui::PressAnnouncer::Hooks{
                    [this](const vcl::AnsiString& said) { said_.push_back(said); },
                    [this](vcl::TControl& c) { order_.push_back("before " + c.Name()); },
                    [this](vcl::TControl& c) { order_.push_back("after " + c.Name()); }});
  }
  std::vector<vcl::AnsiString> said_;
  std::vector<std::string> order_;
  std::unique_ptr<ui::PressAnnouncer> announcer_;
};

struct AnnouncedCase {
  const char* name;
  std::vector<const char*> presses;  // a word of tiles, or a control
  std::vector<const char*> said;     // everything said, in order
};

void PrintTo(const AnnouncedCase& c, std::ostream* os) {
  *os << c.name;
}

class Announced : public Announcing, public ::testing::WithParamInterface<AnnouncedCase> {};

TEST_P(Announced, EachPressIsSaidOnceItHasRun) {
  Listen();
  for (const char* press : GetParam().presses) {
    if (form_->FindControl(press)) {
      Press(press);
    } else {
      PressWord(press);
    }
  }
  std::vector<vcl::AnsiString> expected;
  for (const char* s : GetParam().said) expected.push_back(W(s));
  EXPECT_EQ(said_, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, Announced,
    ::testing::Values(
        AnnouncedCase{"Letters", {"КО"}, {"К. Слово: К", "О. Слово: КО"}},
        AnnouncedCase{"Del", {"К", "SpeedButton17"}, {"К. Слово: К", "Стёрто: К. Слово пусто"}},
        AnnouncedCase{"TheSuccess",
                      {"СОКОЛ"},
                      {"С. Слово: С", "О. Слово: СО", "К. Слово: СОК", "О. Слово: СОКО",
                       "Л. Слово: СОКОЛ. ПРАВИЛЬНО!!!"}},
        // Nothing is pressed, and so nothing said, under the success panel
        // or on a greyed tile.
        AnnouncedCase{"UnderTheSuccessPanel",
                      {"СОКОЛ", "SpeedButton17", "SpeedButton1"},
                      {"С. Слово: С", "О. Слово: СО", "К. Слово: СОК", "О. Слово: СОКО",
                       "Л. Слово: СОКОЛ. ПРАВИЛЬНО!!!"}},
        AnnouncedCase{"AGreyedTile", {"К", "SpeedButton2"}, {"К. Слово: К"}},
        AnnouncedCase{"ThePager",
                      {"Back", "Next", "Next"},
                      {"Это первая страница",
                       "Правила игры. Цель игры - составить слово из предложенных букв.",
                       "Решение анаграммы"}},
        AnnouncedCase{"TheFinder",
                      {"Next", "Next", "SpeedButton20"},
                      {"Правила игры. Цель игры - составить слово из предложенных букв.",
                       "Решение анаграммы", "Слов не найдено"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Announcing, ANewGameIsSaidWithItsLetters) {
  Listen();
  ASSERT_TRUE(Press("SpeedButton18"));
  ASSERT_EQ(said_.size(), 1u);
  vcl::AnsiString letters;
  for (char c : DealtLetters(*form_)) letters += (letters.empty() ? "" : ", ") + std::string(1, c);
  EXPECT_EQ(said_[0], W("Новая игра. Буквы: ") + letters);
}

// The mouse's path runs the handler itself; it is said the same.
TEST_F(Announcing, AClickIsSaidAsADefaultActionIs) {
  Listen();
  vcl::TControl& tile = Control("SpeedButton2");
  tile.OnClick(&tile);
  EXPECT_EQ(said_, std::vector<vcl::AnsiString>{W("К. Слово: К")});
  EXPECT_EQ(order_, (std::vector<std::string>{"before SpeedButton2", "after SpeedButton2"}));
}

TEST_F(Announcing, F2SaysTheBoardThroughTheSameDelivery) {
  Listen();
  PressWord("КО");
  said_.clear();
  announcer_->SayBoard();
  EXPECT_EQ(said_, std::vector<vcl::AnsiString>{W("Слово: КО. Осталось: С, О, Л")});
  EXPECT_EQ(said_[0], ui::SayBoard(*form_));
}

// What is not announced is still pressed, unsaid and unhooked.
TEST_F(Announcing, PressesOutsideTheListAreNotSaid) {
  auto turned = CountClicks(Control("Image2"));
  Listen();
  Control("Image2").OnClick(&Control("Image2"));
  EXPECT_EQ(*turned, 1);
  EXPECT_TRUE(said_.empty());
  EXPECT_TRUE(order_.empty());
}

// Once it goes, presses play as before and nothing is said of them.
TEST_F(Announcing, PressesPlayUnsaidOnceItGoes) {
  auto clicks = CountClicks(Control("SpeedButton2"));
  Listen();
  announcer_.reset();
  ASSERT_TRUE(Press("SpeedButton2"));
  EXPECT_EQ(*clicks, 1);
  EXPECT_TRUE(said_.empty());
  // A second announcer wraps the handlers afresh, once.
  Listen();
  Press("SpeedButton17");
  EXPECT_EQ(said_, std::vector<vcl::AnsiString>{W("Стёрто: К. Слово пусто")});
}

// A handler that ends the announcer (a window closed by its press) runs to
// its end; nothing more is said of it.
TEST_F(Announcing, AHandlerThatEndsTheAnnouncerRunsToItsEnd) {
  vcl::TControl& tile = Control("SpeedButton2");
  tile.OnClick = [this, handler = tile.OnClick](vcl::TObject* sender) {
    announcer_.reset();
    handler(sender);
  };
  Listen();
  ASSERT_TRUE(Press("SpeedButton2"));
  EXPECT_EQ(form_->s1->Caption(), W("К"));
  EXPECT_TRUE(said_.empty());
  EXPECT_EQ(order_, std::vector<std::string>{"before SpeedButton2"});
}

}  // namespace
}  // namespace velmor::testing
