// Playing from the keyboard (offscreen widgets, keys sent where Qt sends
// them), and what screen readers are told.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "game/proc.h"
#include "qtview/FormWindow.h"
#include "qtview/KeyboardPlay.h"
#include "qtview/QtText.h"
#include "tests/support/QtApplication.h"
#include "tests/support/TestSupport.h"
#include "vcl/Cp1251.h"

namespace velmor::testing {
namespace {

class Keyboard : public ::testing::Test {
 protected:
  // Qt needs a QApplication before the first widget is constructed, and SetUp already builds a
  // window, so this has to happen at suite level.
  static void SetUpTestSuite() { EnsureQtApplication(); }

  // КОЛОС dealt, with СОКОЛ in the list too.
  void SetUp() override { Deal({W("КОЛОС"), W("СОКОЛ")}); }

  void Deal(const std::vector<vcl::AnsiString>& list) {
    // The old window goes first: it was built over the form that the next assignment destroys.
    window_.reset();
    form_ = MakeForm();
    SetWordList(*form_, list);
    // A random source that yields a constant makes the deal the same on every run, so the tests
    // can name the word they expect.
    Random random([] { return 3u; });
    NewGame(*form_, random);
    window_ = std::make_unique<qtview::FormWindow>(*form_);
    window_->show();
  }

  // A key as Qt delivers it: to the focus widget, else to the window.
  void Key(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* target = window_->focusWidget() ? window_->focusWidget() : window_.get();
    // Just the press is sent, with no release. sendEvent delivers before it returns, so the event
    // may live on the stack and a test can check the form on its next line.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
  }
  void Type(const char* utf8) {
    // The key code is left unknown, so the text alone says which letter was typed. Decoding first
    // matters: "к" is two bytes of UTF-8 but must arrive as one key.
    for (const QChar c : QString::fromUtf8(utf8)) Key(Qt::Key_unknown, QString(c));
  }

  // The numbers of the tiles carrying `utf8_letter`, ascending.
  std::vector<int> TilesWith(const char* utf8_letter) const {
    std::vector<int> tiles;
    for (int n = 1; n <= kTileCount; ++n) {
      if (Tile(*form_, n).Caption() == W(utf8_letter)) tiles.push_back(n);
    }
    return tiles;
  }
  bool Solved() const { return form_->FindControl("Panel6")->Visible(); }
  std::string Focus() const {
    QWidget* focus = window_->focusWidget();
    return focus ? focus->objectName().toStdString() : "";
  }

  // Declared before window_, so it is destroyed after it: the window refers to this form for its
  // whole life.
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<qtview::FormWindow> window_;
};

// One game typed from start to end: what is dealt, what is typed, and how the board must stand
// afterwards. The word may be shorter than the typed text, because a key with no free tile adds
// nothing.
struct TypingCase {
  const char* name;
  const char* typed;
  const char* word;  // the composed word after
  bool solved;
  const char* dealt = nullptr;  // the one entry dealt, if not КОЛОС
};

// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const TypingCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyboardTyping : public Keyboard, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(KeyboardTyping, LettersPressTiles) {
  // SetUp has already dealt КОЛОС. A case with its own entry deals again from a list of that one
  // word, so no other word can come up.
  if (GetParam().dealt) Deal({W(GetParam().dealt)});
  Type(GetParam().typed);
  EXPECT_EQ(form_->s1->Caption(), W(GetParam().word));
  EXPECT_EQ(Solved(), GetParam().solved);
  EXPECT_EQ(BoardProblem(*form_), "");
}

// Names become part of the test names, so they must be unique and made of letters and digits. By
// position, "rjkjc" reads r К, j О, k Л, j О, c С. In "оооко" the third о finds both О tiles used,
// к is taken, and the last о again finds none, leaving ООК.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeyboardTyping,
    ::testing::Values(TypingCase{"RussianLowerCase", "колос", "КОЛОС", true},
                      TypingCase{"RussianCapitals", "КОЛОС", "КОЛОС", true},
                      TypingCase{"AnotherWordOfTheLetters", "сокол", "СОКОЛ", true},
                      TypingCase{"LatinKeysByPosition", "rjkjc", "КОЛОС", true},
                      TypingCase{"LatinCapitalsByPosition", "RJKJC", "КОЛОС", true},
                      TypingCase{"LettersNotDealtDoNothing", "якz", "К", false},
                      TypingCase{"NoThirdO", "оооко", "ООК", false},
                      TypingCase{"NotAWordStaysUnsolved", "оолкс", "ООЛКС", false},
                      TypingCase{"SpaceAndDigitsDoNothing", " 1к", "К", false},
                      // A lower-case entry of the word file is dealt as it stands.
                      TypingCase{"LowerCaseTiles", "колос", "колос", true, "колос"},
                      TypingCase{"LowerCaseTilesByCapitals", "КОЛОС", "колос", true, "колос"},
                      TypingCase{"LowerCaseTilesByLatinKeys", "rjkjc", "колос", true, "колос"},
                      TypingCase{"MixedCaseTiles", "КОЛОС", "Колос", true, "Колос"},
                      TypingCase{"LowerCaseYo", "ЁЖ", "ёж", true, "ёж"},
                      TypingCase{"LowerCaseYoByLatinKeys", "`;", "ёж", true, "ёж"},
                      TypingCase{"LowerCaseBeyondCyrillic", "ЉЏ", "љџ", true, "љџ"},
                      TypingCase{"LowerCaseLettersNotDealtDoNothing", "якz", "к", false, "колос"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Keyboard, RepeatedLettersPressTilesInAscendingOrder) {
  const auto o = TilesWith("О");
  // Fatal on purpose, since the lines below index both tiles.
  ASSERT_EQ(o.size(), 2u);
  Type("о");
  // A pressed tile's Tag is its place in the composed word, counted from 1. The lower-numbered О
  // takes 1 and the other stays free until the second о.
  EXPECT_EQ(Tile(*form_, o[0]).Tag, 1);
  EXPECT_TRUE(Tile(*form_, o[1]).Enabled());
  Type("о");
  EXPECT_EQ(Tile(*form_, o[1]).Tag, 2);
}

// Only the latest press is undone: after "оо" one Backspace frees the second О, while the first
// keeps Tag 1 and stays disabled. The third Backspace meets an empty word.
TEST_F(Keyboard, BackspaceBringsBackTheTileOfTheLastLetter) {
  const auto o = TilesWith("О");
  Type("оо");
  Key(Qt::Key_Backspace);
  EXPECT_EQ(form_->s1->Caption(), W("О"));
  EXPECT_EQ(Tile(*form_, o[0]).Tag, 1);
  EXPECT_FALSE(Tile(*form_, o[0]).Enabled());
  EXPECT_TRUE(Tile(*form_, o[1]).Enabled());
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);  // Del is off now: nothing
  EXPECT_EQ(form_->s1->Caption(), "");
  EXPECT_EQ(BoardProblem(*form_), "");
}

TEST_F(Keyboard, TheSuccessPanelCoversTheBoardFromKeysToo) {
  Type("колос");
  ASSERT_TRUE(Solved());
  // With the word solved, a letter must not lengthen it and Backspace must not shorten it.
  Type("к");
  Key(Qt::Key_Backspace);
  EXPECT_EQ(form_->s1->Caption(), W("КОЛОС"));
  // Ctrl+N still deals.
  Key(Qt::Key_N, QString(QChar(14)), Qt::ControlModifier);
  EXPECT_FALSE(Solved());
  EXPECT_EQ(form_->s1->Caption(), "");
}

TEST_F(Keyboard, CtrlNDealsFromAnyPage) {
  // Counting clicks on the new-game button shows that Ctrl+N goes through that button, and that it
  // does so once per press.
  const auto deals = CountClicks(*form_->FindControl("SpeedButton18"));
  form_->NextClick(form_->Next);
  form_->NextClick(form_->Next);  // the finder's page
  // With the focus in the letters box, Key aims at the line edit, so the shortcut has to work
  // although a text field receives the press first.
  static_cast<QLineEdit*>(window_->WidgetFor("Edit1"))->setFocus();
  Type("ко");
  Key(Qt::Key_N, QString(QChar(14)), Qt::ControlModifier);
  EXPECT_EQ(*deals, 1);
  EXPECT_EQ(form_->Tag, 2);                                   // the pager stays
  Key(Qt::Key_N, {}, Qt::ControlModifier | Qt::AltModifier);  // not Ctrl+N
  EXPECT_EQ(*deals, 1);
}

TEST_F(Keyboard, CtrlQQuits) {
  // The text is the control character that comes with the key: Q is the 17th letter, N the 14th.
  Key(Qt::Key_Q, QString(QChar(17)), Qt::ControlModifier);
  EXPECT_TRUE(form_->Closed());
}

TEST_F(Keyboard, TheLettersBoxKeepsItsKeys) {
  form_->NextClick(form_->Next);
  form_->NextClick(form_->Next);
  auto* edit = static_cast<QLineEdit*>(window_->WidgetFor("Edit1"));
  edit->setFocus();
  // Typed in lower case, kept in capitals: the box has CharCase ecUpperCase. Backspace then edits
  // the box, leaving КОЛО, and the board's word stays empty.
  Type("колос");
  Key(Qt::Key_Backspace);
  EXPECT_EQ(form_->s1->Caption(), "");
  EXPECT_EQ(form_->Edit1->Text(), W("КОЛО"));
  Type("с");
  Key(Qt::Key_Return, "\r");
  EXPECT_EQ(form_->FindControl("Edit2")->Text(), W("КОЛОС; СОКОЛ; "));
  // Back on the game menu the keys are the board's again.
  form_->BackClick(form_->Back);
  form_->BackClick(form_->Back);
  Type("к");
  EXPECT_EQ(form_->s1->Caption(), W("К"));
  EXPECT_EQ(form_->Edit1->Text(), W("КОЛОС"));
}

TEST_F(Keyboard, AGameOfMouseAndKeysMixed) {
  const auto k = TilesWith("К");
  // The tile's number is looked up by its letter, so the test doesn't depend on the order in which
  // the letters were dealt.
  QTest::mouseClick(window_->WidgetFor("SpeedButton" + std::to_string(k[0])), Qt::LeftButton);
  Type("олос");
  EXPECT_TRUE(Solved());
  EXPECT_EQ(form_->s1->Caption(), W("КОЛОС"));
}

// A Latin P dealt from an odd entry is pressed by P itself, not by the
// Russian letter on that key.
TEST_F(Keyboard, AnExactCaptionWinsOverTheLayout) {
  Deal({W("ТАPЕЛКА")});  // with a Latin P
  Type("p");
  EXPECT_EQ(form_->s1->Caption(), "P");
  // By position p would be З. Here з finds no З tile and must not fall back to the P on its key,
  // so it adds nothing, and the other six letters complete the word.
  Type("зтаелка");
  EXPECT_EQ(form_->s1->Caption(), W("PТАЕЛКА"));
}

TEST(KeyboardLayout, EveryKeyOfTheRussianLayout) {
  const char* keys = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`";
  const vcl::AnsiString letters = W("ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ");
  // Keys and letters are paired by index. That works because the AnsiString holds one byte per
  // Russian letter, unlike the UTF-8 literal it is made from.
  for (size_t i = 0; keys[i]; ++i) {
    EXPECT_EQ(qtview::KeyboardPlay::RussianLetterOnKey(QChar(keys[i])), letters[i]) << keys[i];
  }
  EXPECT_EQ(qtview::KeyboardPlay::RussianLetterOnKey(QChar('Q')), W("Й")[0]);
  // Zero means the key carries no letter. Capital Latin letters are accepted, as Q above, but '{'
  // is not taken for the '[' it shares a key with.
  for (char other : {'1', ' ', '{', '/'}) {
    EXPECT_EQ(qtview::KeyboardPlay::RussianLetterOnKey(QChar(other)), 0) << other;
  }
}

// Qt's keys as the game knows them: Backtab is Shift+Tab, either Enter is
// Enter, Ctrl and Alt (or Meta) are told apart, a held key repeats, and a
// character beyond the first plane is one character.
TEST(KeyboardTranslation, QtKeysAsTheGameKnowsThem) {
  // A key event made before the application would make Qt a keyboard
  // device that nothing owns.
  EnsureQtApplication();
  using ui::Key;
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool repeat;
    ui::KeyEvent expected;
  } cases[] = {
      {"Backtab", Qt::Key_Backtab, Qt::NoModifier, {}, false, {Key::Tab, 0, true}},
      {"ShiftBacktab", Qt::Key_Backtab, Qt::ShiftModifier, {}, false, {Key::Tab, 0, true}},
      {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "\r", false, {Key::Enter, U'\r'}},
      {"CtrlN",
       Qt::Key_N,
       Qt::ControlModifier,
       QString(QChar(14)),
       false,
       {Key::N, 14, false, true}},
      {"MetaQ", Qt::Key_Q, Qt::MetaModifier, "q", false, {Key::Q, U'q', false, false, true}},
      {"HeldF2", Qt::Key_F2, Qt::NoModifier, {}, true, {Key::F2, 0, false, false, false, true}},
      {"ALetter",
       Qt::Key_unknown,
       Qt::ShiftModifier,
       QString::fromUtf8("Ж"),
       false,
       {Key::Other, U'Ж', true}},
      {"BeyondTheFirstPlane",
       Qt::Key_unknown,
       Qt::NoModifier,
       QString::fromUtf8("\U0001F600"),
       false,
       {Key::Other, U'\U0001F600'}},
      {"AnInputMethodsText",
       Qt::Key_unknown,
       Qt::NoModifier,
       QString::fromUtf8("ко"),
       false,
       {Key::Other, 0}},
  };
  for (const auto& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text, c.repeat);
    const ui::KeyEvent key = qtview::KeyboardPlay::FromQt(event);
    EXPECT_EQ(key.key, c.expected.key) << c.name;
    EXPECT_EQ(key.typed, c.expected.typed) << c.name;
    EXPECT_EQ(key.shift, c.expected.shift) << c.name;
    EXPECT_EQ(key.control, c.expected.control) << c.name;
    EXPECT_EQ(key.alt, c.expected.alt) << c.name;
    EXPECT_EQ(key.repeat, c.expected.repeat) << c.name;
  }
}

// Where Qt itself moves the focus of a control that hides, the game's rule
// still decides: a new game from the success panel goes on to the first
// tile, and a page turned away under a menu button to the stop after it.
TEST_F(Keyboard, TheFocusGoesOnAsTheRulebookSays) {
  Type("коло");
  Key(Qt::Key_Tab);  // the one tile left
  Key(Qt::Key_Space, " ");
  ASSERT_TRUE(Solved());
  ASSERT_EQ(Focus(), "Panel6");
  Key(Qt::Key_N, QString(QChar(14)), Qt::ControlModifier);
  EXPECT_EQ(Focus(), "SpeedButton1");
  for (int i = 0; i < 5; ++i) Key(Qt::Key_Backtab);
  ASSERT_EQ(Focus(), "SpeedButton18");
  Key(Qt::Key_PageDown);
  EXPECT_EQ(Focus(), "Back");
}

// Screen readers are told each tile's letter and whether it can be
// pressed, Del's name, the composed word and the success.
TEST_F(Keyboard, ScreenReadersFollowTheGame) {
  // A control without an accessible interface yields "(none)", so the comparison fails with a
  // readable message instead of dereferencing null.
  const auto name = [&](const char* control) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window_->WidgetFor(control));
    return a ? a->text(QAccessible::Name) : QString("(none)");
  };
  const auto disabled = [&](const std::string& control) {
    return QAccessible::queryAccessibleInterface(window_->WidgetFor(control))->state().disabled;
  };
  for (int n = 1; n <= kTileCount; ++n) {
    const std::string tile = "SpeedButton" + std::to_string(n);
    EXPECT_EQ(name(tile.c_str()), qtview::ToQString(Tile(*form_, n).Caption())) << tile;
    // КОЛОС has five letters, so tiles 1 to 5 can be pressed and the rest are reported as
    // disabled.
    EXPECT_EQ(disabled(tile), n > 5) << tile;
  }
  EXPECT_EQ(name("SpeedButton17"), QString::fromUtf8("Стереть последнюю букву"));
  EXPECT_TRUE(disabled("SpeedButton17"));
  const auto k = TilesWith("К");
  Type("ко");
  EXPECT_EQ(name("s1"), QString::fromUtf8("КО"));
  EXPECT_TRUE(disabled("SpeedButton" + std::to_string(k[0])));
  EXPECT_FALSE(disabled("SpeedButton17"));
  // Fetched while the panel is still hidden and asked again after the last letter, so the same
  // interface has to report the change.
  QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(window_->WidgetFor("Panel6"));
  EXPECT_TRUE(panel->state().invisible);
  Type("лос");
  EXPECT_EQ(panel->text(QAccessible::Name), QString::fromUtf8("ПРАВИЛЬНО!!!"));
  EXPECT_FALSE(panel->state().invisible);
}

// A mouse player sees nothing new: no control takes the focus, so none
// draws a focus frame.
TEST_F(Keyboard, NothingTakesTheFocusFromTheBoard) {
  Type("ко");
  // With no focus widget, Key sends to the window itself, which is the route the board's tests
  // take.
  EXPECT_EQ(window_->focusWidget(), nullptr);
}

}  // namespace
}  // namespace velmor::testing
