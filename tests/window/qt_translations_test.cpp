// Qt's own words in the window, a real right click's menu in the finder's
// boxes above all, are Russian whatever the locale, as the window is; where
// Qt's translations are missing they stay English and all else works.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLibraryInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "qtview/ControlWidgets.h"
#include "qtview/FormWindow.h"
#include "qtview/QtText.h"
#include "qtview/QtTranslations.h"
#include "tests/support/Missing.h"
#include "tests/support/TestSupport.h"
#include "tests/window/RunMainForm.h"
#include "tests/window/XDisplay.h"

namespace velmor::testing {
namespace {

// Steps the pager with its arrow's handler to the finder's page.
bool TurnToTheFinder() {
  for (int step = 0; step < 3 && Form1->Tag != 2; ++step) Form1->Next->OnClick(Form1->Next);
  return Form1->Tag == 2;
}

// Right-clicks the middle of the widget with the real mouse; the menu that
// pops up, or nullptr.
QMenu* RightClick(const XDisplay& x, QWidget& widget) {
  const QPoint at = widget.mapToGlobal(widget.rect().center());
  x.Click(at.x(), at.y(), 3);
  QMenu* menu = nullptr;
  const bool shown = QTest::qWaitFor(
      [&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible();
      },
      5000);
  return shown ? menu : nullptr;
}

// An item as a player reads it: no accelerator mark, no shortcut.
std::string Item(const QAction& action) {
  return action.text().section('\t', 0, 0).remove('&').toStdString();
}

std::vector<std::string> Items(const QMenu& menu) {
  std::vector<std::string> items;
  for (const QAction* action : menu.actions()) {
    if (!action->isSeparator()) items.push_back(Item(*action));
  }
  return items;
}

struct WordsCase {
  const char* name;
  bool installed;  // Qt's translations directory, else an empty one
  std::vector<std::string> letters_menu;
  const char* press;  // the press action's name in the player's words
};

void PrintTo(const WordsCase& c, std::ostream* os) {
  *os << c.name;
}

class QtWords : public ::testing::TestWithParam<WordsCase> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") || !x_.CanFakeInput())
      VELMOR_MISSING() << "no X display with XTEST";
    ASSERT_TRUE(empty_.isValid());
  }
  // Loads the case's translations into the application about to run.
  bool Load() {
    const QString directory =
        GetParam().installed ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : empty_.path();
    return qtview::LoadQtTranslations(*QCoreApplication::instance(), directory);
  }

  XDisplay x_;
  QTemporaryDir empty_;
};

TEST_P(QtWords, TheLettersBoxMenuAndThePressAction) {
  const WordsCase& c = GetParam();
  bool loaded = !c.installed;
  RunHooks hooks;
  hooks.before_form = [&] { loaded = Load(); };
  hooks.check = [&](qtview::FormWindow& window) {
    ASSERT_TRUE(TurnToTheFinder());
    QWidget* letters = window.WidgetFor("Edit1");
    ASSERT_NE(letters, nullptr);
    ASSERT_TRUE(letters->isVisible());
    QMenu* menu = RightClick(x_, *letters);
    ASSERT_NE(menu, nullptr) << "no menu popped up";
    EXPECT_EQ(Items(*menu), c.letters_menu);
    menu->close();

    // The first tile is always dealt, so it can always be pressed.
    QAccessibleInterface* tile =
        QAccessible::queryAccessibleInterface(window.WidgetFor("SpeedButton1"));
    ASSERT_NE(tile, nullptr);
    QAccessibleActionInterface* actions = tile->actionInterface();
    ASSERT_NE(actions, nullptr);
    const QString press = QAccessibleActionInterface::pressAction();
    // The action keeps Qt's own name, by which tools ask for it.
    EXPECT_TRUE(actions->actionNames().contains(press));
    EXPECT_EQ(actions->localizedActionName(press).toStdString(), c.press);
  };
  EXPECT_TRUE(RunMainForm(hooks));
  EXPECT_EQ(loaded, c.installed) << (c.installed ? "Qt's Russian translations missing: "
                                                   "tools/setup-debian.sh installs them"
                                                 : "loaded from an empty directory");
}

INSTANTIATE_TEST_SUITE_P(
    Translations, QtWords,
    ::testing::Values(WordsCase{"Installed",
                                true,
                                {"Отменить действие", "Повторить действие", "Вырезать",
                                 "Копировать", "Вставить", "Удалить", "Выделить всё"},
                                "Нажать"},
                      WordsCase{"Missing",
                                false,
                                {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"},
                                "Press"}),
    [](const auto& test) { return std::string(test.param.name); });

// The answer box's Копировать is the box's own, which copies the whole
// answer, not only the part a line edit shows.
TEST(QtWordsInRussian, TheAnswerMenusCopyCopiesAllOfALongAnswer) {
  XDisplay x;
  if (!std::getenv("DISPLAY") || !x.CanFakeInput()) VELMOR_MISSING() << "no X display with XTEST";
  bool loaded = false;
  RunHooks hooks;
  hooks.before_form = [&] { loaded = qtview::LoadQtTranslations(*QCoreApplication::instance()); };
  hooks.before_run = [] {
    SetWordList(*Form1, std::vector<vcl::AnsiString>(20000, W("КОТ")));
    Form1->Edit1->SetText(W("КТО"));
    Form1->SpeedButton20Click(nullptr);
  };
  hooks.check = [&](qtview::FormWindow& window) {
    ASSERT_TRUE(loaded) << "Qt's Russian translations missing: tools/setup-debian.sh installs them";
    ASSERT_TRUE(TurnToTheFinder());
    auto* answer = dynamic_cast<qtview::EditWidget*>(window.WidgetFor("Edit2"));
    ASSERT_NE(answer, nullptr);
    const QString whole = qtview::ToQString(Form1->FindControl("Edit2")->Text());
    ASSERT_EQ(whole.size(), 100000);
    ASSERT_LT(answer->text().size(), whole.size());  // the box shows only a part
    answer->selectAll();
    QMenu* menu = RightClick(x, *answer);
    ASSERT_NE(menu, nullptr) << "no menu popped up";
    QAction* copy = nullptr;
    for (QAction* action : menu->actions()) {
      if (Item(*action) == "Копировать") copy = action;
    }
    ASSERT_NE(copy, nullptr) << ::testing::PrintToString(Items(*menu));
    QApplication::clipboard()->clear();
    copy->trigger();
    menu->close();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied == whole) << "copied " << copied.size() << " of " << whole.size()
                                 << " characters";
  };
  EXPECT_TRUE(RunMainForm(hooks));
}

}  // namespace
}  // namespace velmor::testing
