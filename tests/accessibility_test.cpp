// What screen readers and the keyboard alone get from the window (offscreen
// widgets, through the accessible interfaces a screen reader's bridge
// uses).

#include "qtview/Accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "game/proc.h"
#include "qtview/FormWindow.h"
#include "qtview/QtText.h"
#include "tests/support/QtApplication.h"
#include "tests/support/TestSupport.h"
#include "vcl/Cp1251.h"

namespace velmor::testing {
namespace {

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

class Accessible : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureQtApplication(); }

  // КОЛОС dealt onto tiles 1 to 5, with СОКОЛ in the list too.
  void SetUp() override {
    window_.reset();  // before the form whose records it shows
    form_ = MakeForm();
    SetWordList(*form_, {W("КОЛОС"), W("СОКОЛ")});
    Random random([] { return 3u; });
    NewGame(*form_, random);
    window_ = std::make_unique<qtview::FormWindow>(*form_);
    window_->show();
  }

  QWidget* Widget(const std::string& name) { return window_->WidgetFor(name); }
  QAccessibleInterface* Interface(const std::string& name) {
    return QAccessible::queryAccessibleInterface(Widget(name));
  }
  QString Name(const std::string& name) { return Interface(name)->text(QAccessible::Name); }
  bool PressAction(const std::string& name) {
    QAccessibleActionInterface* action = Interface(name)->actionInterface();
    if (!action || !action->actionNames().contains(QAccessibleActionInterface::pressAction())) {
      return false;
    }
    action->doAction(QAccessibleActionInterface::pressAction());
    return true;
  }
  std::string Tile(char letter) const {
    for (int n = 1; n <= kTileCount; ++n) {
      const vcl::TControl& tile = velmor::Tile(*form_, n);
      if (tile.Enabled() && tile.Caption() == std::string(1, letter)) {
        return "SpeedButton" + std::to_string(n);
      }
    }
    return "";
  }
  // Presses the tiles of a word through their accessible press actions.
  void PressWord(const char* utf8) {
    for (char letter : W(utf8)) ASSERT_TRUE(PressAction(Tile(letter))) << int(letter);
  }

  // A key as Qt delivers it: to the focus widget, else to the window.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
    QWidget* target = window_->focusWidget() ? window_->focusWidget() : window_.get();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
  }
  std::string Focus() const {
    QWidget* focus = window_->focusWidget();
    return focus ? focus->objectName().toStdString() : "";
  }
  // The names of the controls Tab reaches, from none focused, once round.
  std::vector<std::string> TabRound(Qt::Key key = Qt::Key_Tab) {
    std::vector<std::string> names;
    for (size_t i = 0; i < 40; ++i) {
      Key(key);
      if (!names.empty() && Focus() == names.front()) break;
      names.push_back(Focus());
    }
    return names;
  }
  const QString& Said() { return window_->Access().LastAnnouncement(); }
  bool Solved() const { return form_->FindControl("Panel6")->Visible(); }

  std::unique_ptr<TForm1> form_;
  std::unique_ptr<qtview::FormWindow> window_;
};

TEST_F(Accessible, TheWindowIsAFrameNamedByItsTitle) {
  QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window_.get());
  EXPECT_EQ(frame->role(), QAccessible::Window);
  EXPECT_EQ(frame->text(QAccessible::Name), U("Тарвилона"));
}

// Every shown control that takes a click is a named button with a press
// action.
TEST_F(Accessible, EveryClickableControlIsANamedButton) {
  const struct {
    const char* control;
    const char* name;
  } cases[] = {
      {"Image2", "Закрыть"},           {"Back", "Предыдущая страница"},
      {"Next", "Следующая страница"},  {"SpeedButton17", "Стереть последнюю букву"},
      {"SpeedButton18", "Новая игра"}, {"SpeedButton19", "Выход"},
      {"SpeedButton20", "Ввести"},
  };
  for (const auto& c : cases) {
    QAccessibleInterface* a = Interface(c.control);
    EXPECT_EQ(a->role(), QAccessible::Button) << c.control;
    EXPECT_EQ(a->text(QAccessible::Name), U(c.name)) << c.control;
    ASSERT_NE(a->actionInterface(), nullptr) << c.control;
    EXPECT_TRUE(
        a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
        << c.control;
  }
  for (const auto& record : form_->Components()) {
    if (!record->OnClick || !record->Showing()) continue;
    QAccessibleInterface* a = Interface(record->Name());
    if (a->state().invisible) continue;  // an undealt tile
    EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << record->Name();
    EXPECT_EQ(a->role(), QAccessible::Button) << record->Name();
  }
}

// Undealt tiles, the shapes, bevels and the pictures that only decorate
// are not in a reader's way; the dealt tiles are.
TEST_F(Accessible, WhatOnlyDecoratesIsHidden) {
  for (const auto& record : form_->Components()) {
    const std::string& name = record->Name();
    if (name == "Form1" || !record->Showing() || name == "M1") continue;
    const bool blank_tile = record->Kind() == vcl::ControlKind::SpeedButton &&
                            record->Caption().empty() && record->Picture().Empty();
    const bool decoration = record->Kind() == vcl::ControlKind::Shape ||
                            record->Kind() == vcl::ControlKind::Bevel ||
                            (record->Kind() == vcl::ControlKind::Image && !record->OnClick);
    EXPECT_EQ(Interface(name)->state().invisible, blank_tile || decoration) << name;
  }
}

TEST_F(Accessible, PressActionsPlayAGameToTheEnd) {
  PressWord("КОЛ");
  EXPECT_EQ(form_->s1->Caption(), W("КОЛ"));
  ASSERT_TRUE(PressAction("SpeedButton17"));
  EXPECT_EQ(form_->s1->Caption(), W("КО"));
  PressWord("ЛОС");
  EXPECT_TRUE(Solved());
  EXPECT_EQ(BoardProblem(*form_), "");
}

// The success panel covers the tiles and Del: no path presses them then.
TEST_F(Accessible, NothingTheSuccessPanelCoversCanBePressed) {
  PressWord("СОКО");
  PressAction("SpeedButton17");
  PressWord("ОЛ");
  ASSERT_TRUE(Solved());
  const vcl::AnsiString word = form_->s1->Caption();
  for (int n = 1; n <= 17; ++n) {
    const std::string control = "SpeedButton" + std::to_string(n);
    PressAction(control);
    EXPECT_TRUE(Interface(control)->state().disabled) << control;
    EXPECT_FALSE(qtview::Accessibility::CanTakeFocus(Widget(control))) << control;
  }
  EXPECT_EQ(form_->s1->Caption(), word);
  EXPECT_EQ(BoardProblem(*form_), "");
  // What lies outside the panel still works.
  ASSERT_TRUE(PressAction("SpeedButton18"));
  EXPECT_FALSE(Solved());
}

struct AnnouncementCase {
  const char* name;
  std::vector<const char*> presses;  // a letter's tile, or a control
  const char* said;                  // the last message
};

void PrintTo(const AnnouncementCase& c, std::ostream* os) {
  *os << c.name;
}

class Announcements : public Accessible, public ::testing::WithParamInterface<AnnouncementCase> {};

TEST_P(Announcements, SayWhatAPressChanged) {
  for (const char* press : GetParam().presses) {
    const vcl::AnsiString letter = W(press);
    ASSERT_TRUE(PressAction(letter.size() == 1 ? Tile(letter[0]) : std::string(press))) << press;
  }
  EXPECT_EQ(Said(), U(GetParam().said));
  // The notification carries it, shown.
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window_->Access().Announcer());
  EXPECT_EQ(a->role(), QAccessible::Notification);
  EXPECT_EQ(a->text(QAccessible::Name), U(GetParam().said));
  EXPECT_FALSE(a->state().invisible);
}

INSTANTIATE_TEST_SUITE_P(
    Accessible, Announcements,
    ::testing::Values(
        AnnouncementCase{"ALetterAndTheWord", {"К", "О"}, "О. Слово: КО"},
        AnnouncementCase{"DelTakesBack", {"К", "О", "SpeedButton17"}, "Стёрто: О. Слово: К"},
        AnnouncementCase{"DelEmpties", {"К", "SpeedButton17"}, "Стёрто: К. Слово пусто"},
        AnnouncementCase{"TheSuccess", {"С", "О", "К", "О", "Л"}, "Л. Слово: СОКОЛ. ПРАВИЛЬНО!!!"},
        AnnouncementCase{"TheRulesPage",
                         {"Next"},
                         "Правила игры. Цель игры - составить слово из предложенных букв."},
        AnnouncementCase{"TheFirstPage", {"Back"}, "Это первая страница"},
        AnnouncementCase{"TheLastPage", {"Next", "Next", "Next", "Next"}, "Это последняя страница"},
        AnnouncementCase{"NothingFound", {"Next", "Next", "SpeedButton20"}, "Слов не найдено"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Accessible, TheFinderIsLabelledAndTakesWhatAToolWrites) {
  form_->NextClick(form_->Next);
  form_->NextClick(form_->Next);
  QAccessibleInterface* letters = Interface("Edit1");
  QAccessibleInterface* result = Interface("Edit2");
  EXPECT_EQ(letters->text(QAccessible::Name), U("Буквы"));
  EXPECT_EQ(result->text(QAccessible::Name), U("Слова"));
  for (const auto& [box, label] : {std::pair{"Edit1", "Label7"}, std::pair{"Edit2", "Label8"}}) {
    const auto relations = Interface(box)->relations(QAccessible::Label);
    ASSERT_EQ(relations.size(), 1) << box;
    EXPECT_EQ(relations[0].first->object(), Widget(label)) << box;
    const auto back = Interface(label)->relations(QAccessible::Labelled);
    ASSERT_EQ(back.size(), 1) << label;
    EXPECT_EQ(back[0].first->object(), Widget(box)) << label;
  }
  EXPECT_TRUE(result->state().readOnly);
  EXPECT_FALSE(result->state().editable);
  EXPECT_EQ(result->editableTextInterface(), nullptr);
  EXPECT_TRUE(letters->state().editable);
  EXPECT_FALSE(letters->state().readOnly);

  // Written whole, as setTextContents does, then inserted and replaced:
  // the box's own rules (capitals) apply, and the record follows.
  QAccessibleEditableTextInterface* edit = letters->editableTextInterface();
  ASSERT_NE(edit, nullptr);
  edit->replaceText(0, 0, U("кол"));
  EXPECT_EQ(form_->Edit1->Text(), W("КОЛ"));
  edit->insertText(3, U("ос"));
  EXPECT_EQ(form_->Edit1->Text(), W("КОЛОС"));
  ASSERT_TRUE(PressAction("SpeedButton20"));
  EXPECT_EQ(form_->FindControl("Edit2")->Text(), W("КОЛОС; СОКОЛ; "));
  EXPECT_EQ(Said(), U("Найдено слов: 2: КОЛОС, СОКОЛ"));
  edit->deleteText(0, 5);
  EXPECT_EQ(form_->Edit1->Text(), "");
  // Offsets beyond the text stand for its ends; nothing pads it.
  edit->insertText(40, U("к"));
  edit->insertText(-3, U("о"));
  edit->replaceText(1, 99, U("т"));
  EXPECT_EQ(form_->Edit1->Text(), W("ОТ"));
  edit->deleteText(5, 1);
  EXPECT_EQ(form_->Edit1->Text(), W("ОТ"));
  // The box's limit and code page hold too.
  letters->setText(QAccessible::Value, U("абвгдеёжзийклмнопрст"));
  EXPECT_EQ(form_->Edit1->Text(), W("АБВГДЕЁЖЗИЙКЛМНО"));
  letters->setText(QAccessible::Value, U("к\U0001F600т\tы"));
  EXPECT_EQ(form_->Edit1->Text(), W("КТЫ"));
  letters->setText(QAccessible::Value, U("сокол"));
  EXPECT_EQ(form_->Edit1->Text(), W("СОКОЛ"));
  // The result box takes nothing.
  result->setText(QAccessible::Value, U("x"));
  EXPECT_EQ(form_->FindControl("Edit2")->Text(), W("КОЛОС; СОКОЛ; "));
}

// A long answer is said as its count and its first five words.
TEST_F(Accessible, ALongAnswerIsCountedAndBegun) {
  SetWordList(*form_, {W("АБ"), W("БА"), W("ЖУК"), W("АБ"), W("БА"), W("АБ"), W("БА")});
  Key(Qt::Key_PageDown);
  Key(Qt::Key_PageDown);  // the finder
  form_->Edit1->SetText(W("БА"));
  ASSERT_TRUE(PressAction("SpeedButton20"));
  EXPECT_EQ(Said(), U("Найдено слов: 6: АБ, БА, АБ, БА, АБ и другие"));
}

// Enter in the letters box finds as «Ввести» does, and is answered aloud.
TEST_F(Accessible, EnterInTheLettersBoxIsAnswered) {
  Key(Qt::Key_PageDown);
  Key(Qt::Key_PageDown);
  Widget("Edit1")->setFocus();
  for (const QChar c : U("сокол")) Key(Qt::Key_unknown, {}, QString(c));
  Key(Qt::Key_Return, {}, "\r");
  EXPECT_EQ(Said(), U("Найдено слов: 2: КОЛОС, СОКОЛ"));
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Return, {}, "\r");
  EXPECT_EQ(Said(), U("Слов не найдено"));
  EXPECT_EQ(Focus(), "Edit1");
}

TEST_F(Accessible, TabGoesThroughTheShownControlsInOrder) {
  using V = std::vector<std::string>;
  const V menu{"SpeedButton18", "SpeedButton19", "Back", "Next", "Image2"};
  V expected{"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5"};
  expected.insert(expected.end(), menu.begin(), menu.end());
  EXPECT_EQ(TabRound(), expected);
  // Shift+Tab goes the other way round.
  window_->focusWidget()->clearFocus();
  V backwards = TabRound(Qt::Key_Backtab);
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(backwards, expected);

  // A used tile drops out, Del comes in.
  window_->focusWidget()->clearFocus();
  PressWord("К");
  expected.clear();
  for (int n = 1; n <= kTileCount; ++n) {
    if (velmor::Tile(*form_, n).Enabled()) expected.push_back("SpeedButton" + std::to_string(n));
  }
  ASSERT_EQ(expected.size(), 4u);
  expected.push_back("SpeedButton17");
  expected.insert(expected.end(), menu.begin(), menu.end());
  EXPECT_EQ(TabRound(), expected);

  // On the finder's page: the boxes and «Ввести» instead of the menu.
  window_->focusWidget()->clearFocus();
  Key(Qt::Key_PageDown);
  Key(Qt::Key_PageDown);
  ASSERT_EQ(form_->Tag, 2);
  const V stops = TabRound();
  const V finder{"Edit1", "SpeedButton20", "Edit2", "Back", "Next", "Image2"};
  EXPECT_TRUE(std::equal(finder.begin(), finder.end(), stops.end() - 6)) << stops.size();
}

// Whether the last letter comes from Space on its focused tile or from its
// key while the focus is on Del.
TEST_F(Accessible, TheSuccessPanelTakesTheFocusFromTheBoard) {
  for (const bool typed : {false, true}) {
    SetUp();
    PressWord("СОКО");
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), Tile(W("Л")[0]));
    if (typed) {
      Key(Qt::Key_Tab);
      ASSERT_EQ(Focus(), "SpeedButton17");
      Key(Qt::Key_unknown, {}, U("л"));
    } else {
      Key(Qt::Key_Space);
    }
    EXPECT_TRUE(Solved()) << typed;
    EXPECT_EQ(Focus(), "Panel6") << typed;
    window_->focusWidget()->clearFocus();
    EXPECT_EQ(TabRound()[0], "Panel6") << typed;
  }
}

// Space and Enter press the focused button; the focus goes on to the next
// control when the pressed one is used up.
TEST_F(Accessible, SpaceAndEnterPressTheFocusedButton) {
  Key(Qt::Key_Tab);
  ASSERT_EQ(Focus(), "SpeedButton1");
  Key(Qt::Key_Space);
  EXPECT_EQ(form_->s1->Caption(), velmor::Tile(*form_, 1).Caption());
  EXPECT_EQ(Focus(), "SpeedButton2");
  Key(Qt::Key_Return);
  EXPECT_EQ(form_->s1->Caption().size(), 2u);
  EXPECT_EQ(Focus(), "SpeedButton3");
  // Del keeps the focus while it has letters to take back, then hands
  // it on.
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Tab);
  ASSERT_EQ(Focus(), "SpeedButton17");
  Key(Qt::Key_Space);
  EXPECT_EQ(form_->s1->Caption().size(), 1u);
  EXPECT_EQ(Focus(), "SpeedButton17");
  Key(Qt::Key_Space);
  EXPECT_EQ(form_->s1->Caption(), "");
  EXPECT_EQ(Focus(), "SpeedButton18");
}

TEST_F(Accessible, ANewGameIsAnnouncedWithItsLetters) {
  PressWord("К");
  ASSERT_TRUE(PressAction("SpeedButton18"));
  QStringList letters;
  for (const char c : DealtLetters(*form_)) letters << qtview::ToQString(vcl::AnsiString(1, c));
  EXPECT_EQ(Said(), U("Новая игра. Буквы: ") + letters.join(", "));
}

TEST_F(Accessible, PageDownAndPageUpTurnThePager) {
  Key(Qt::Key_PageDown);
  EXPECT_EQ(form_->Tag, 1);
  EXPECT_TRUE(Said().startsWith(U("Правила игры")));
  Key(Qt::Key_PageDown);
  EXPECT_EQ(Said(), U("Решение анаграммы"));
  Key(Qt::Key_PageUp);
  EXPECT_EQ(form_->Tag, 1);
  // From inside the letters box too.
  Key(Qt::Key_PageDown);
  Widget("Edit1")->setFocus();
  Key(Qt::Key_PageDown);
  EXPECT_EQ(form_->Tag, 3);
}

// The focus mark shows only while the focus came from the keys; a mouse
// press takes it away, and a mouse player sees the controls as always.
TEST_F(Accessible, TheFocusMarkIsTheKeyboardsOnly) {
  QWidget* tile = Widget("SpeedButton1");
  const QImage plain = tile->grab().toImage();
  Key(Qt::Key_Tab);
  ASSERT_EQ(Focus(), "SpeedButton1");
  EXPECT_NE(tile->grab().toImage(), plain);
  QTest::mouseClick(Widget("s1"), Qt::LeftButton);
  EXPECT_EQ(Focus(), "");
  EXPECT_EQ(tile->grab().toImage(), plain);
  // A focus that did not come from the keys draws nothing.
  tile->setFocus(Qt::ActiveWindowFocusReason);
  EXPECT_EQ(tile->grab().toImage(), plain);
}

// F2 has the board said again: what a player who lost track needs to go on.
class BoardOnDemand : public Accessible, public ::testing::WithParamInterface<AnnouncementCase> {};

TEST_P(BoardOnDemand, F2SaysTheBoardAsItStands) {
  for (const char* press : GetParam().presses) {
    const vcl::AnsiString letter = W(press);
    ASSERT_TRUE(PressAction(letter.size() == 1 ? Tile(letter[0]) : std::string(press))) << press;
  }
  const std::string word = form_->FindControl("s1")->Caption();
  const std::string focus = Focus();
  Key(Qt::Key_F2);
  EXPECT_EQ(Said(), U(GetParam().said));
  // Said, not played: the board and the focus stay as they were.
  EXPECT_EQ(form_->FindControl("s1")->Caption(), word);
  EXPECT_EQ(Focus(), focus);
}

INSTANTIATE_TEST_SUITE_P(
    Accessible, BoardOnDemand,
    ::testing::Values(
        AnnouncementCase{"NothingPressed", {}, "Слово пусто. Осталось: О, К, С, О, Л"},
        AnnouncementCase{"AWordBegun", {"Л", "О"}, "Слово: ЛО. Осталось: К, С, О"},
        AnnouncementCase{"EveryLetterPressedWrongly",
                         {"Л", "О", "С", "О", "К"},
                         "Слово: ЛОСОК. Букв не осталось"},
        AnnouncementCase{"Solved", {"С", "О", "К", "О", "Л"}, "ПРАВИЛЬНО!!! Слово: СОКОЛ"},
        AnnouncementCase{
            "OnTheRulesPage",
            {"К", "Next"},
            "Слово: К. Осталось: О, С, О, Л. Правила игры. Цель игры - составить слово из "
            "предложенных букв."},
        AnnouncementCase{
            "OnTheAboutPage",
            {"Next", "Next", "Next"},
            "Слово пусто. Осталось: О, К, С, О, Л. О программе. Программирование- ЛОРИВАН"},
        AnnouncementCase{
            "BackOnTheMenu", {"Next", "Back"}, "Слово пусто. Осталось: О, К, С, О, Л"}),
    [](const auto& test) { return std::string(test.param.name); });

// Whatever has the focus: here the letters box, which keeps its text, on the
// finder's page, which is said with what its boxes hold.
TEST_F(Accessible, F2InTheLettersBoxSaysTheBoardAndTheFinder) {
  Key(Qt::Key_PageDown);
  Key(Qt::Key_PageDown);
  Key(Qt::Key_F2);
  EXPECT_EQ(Said(), U("Слово пусто. Осталось: О, К, С, О, Л. Решение анаграммы"));
  Widget("Edit1")->setFocus();
  for (const QChar c : U("колос")) Key(Qt::Key_unknown, {}, QString(c));
  Key(Qt::Key_Return, {}, "\r");
  Key(Qt::Key_F2);
  EXPECT_EQ(Said(), U("Слово пусто. Осталось: О, К, С, О, Л. Решение анаграммы. Буквы: КОЛОС. "
                      "Найдено слов: 2: КОЛОС, СОКОЛ"));
  EXPECT_EQ(Focus(), "Edit1");
  EXPECT_EQ(static_cast<QLineEdit*>(Widget("Edit1"))->text(), U("КОЛОС"));
}

}  // namespace
}  // namespace velmor::testing
