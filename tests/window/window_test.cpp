// The main form run by the Qt rendering on a real display: the window first
// shows with the dealt game, its widgets follow the records, and a close
// request from the system closes the form and ends the run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>

#include "app/Main.h"
#include "game/Anagrams.h"
#include "game/proc.h"
#include "qtview/ControlWidgets.h"
#include "qtview/FormWindow.h"
#include "qtview/QtText.h"
#include "tests/support/Missing.h"
#include "tests/support/TestSupport.h"
#include "tests/window/RunMainForm.h"
#include "tests/window/XDisplay.h"

namespace velmor::testing {
namespace {

class ShowWatcher : public QObject {
 public:
  explicit ShowWatcher(const TForm1& form) : form_(form) {}
  bool dealt_at_first_show = false;
  int shows = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show && shows++ == 0) {
      dealt_at_first_show = !DealtLetters(form_).empty();
    }
    return false;
  }

 private:
  const TForm1& form_;
};

TEST(Window, ShowsTheDealtGameAndEndsOnACloseRequest) {
  if (!std::getenv("DISPLAY"))
    VELMOR_MISSING() << "no X display; tools/test.sh runs these under Xvfb";
  std::unique_ptr<ShowWatcher> watcher;
  RunHooks hooks;
  hooks.before_run = [&] {
    watcher = std::make_unique<ShowWatcher>(*Form1);
    qApp->installEventFilter(watcher.get());
  };
  hooks.check = [&](qtview::FormWindow& window) {
    qApp->removeEventFilter(watcher.get());
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Тарвилона"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.size(), QSize(321, 204));
    // Each tile's widget carries its record's letter and state.
    for (int n = 1; n <= kTileCount; ++n) {
      const vcl::TControl& tile = Tile(*Form1, n);
      auto* button = dynamic_cast<qtview::SpeedButtonWidget*>(window.WidgetFor(tile.Name()));
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(&button->Record(), &tile);
      EXPECT_EQ(button->isEnabled(), tile.Enabled());
    }
    // A change to a record shows at once.
    PressLetter(*Form1, DealtLetters(*Form1)[0]);
    EXPECT_TRUE(window.WidgetFor("SpeedButton17")->isEnabled());
    EXPECT_FALSE(window.WidgetFor("Panel6")->isVisible());
  };
  hooks.after_run = [&] { EXPECT_TRUE(Form1->Closed()); };
  EXPECT_TRUE(RunMainForm(hooks));
  EXPECT_TRUE(watcher->dealt_at_first_show);
}

// Plays the dealt game to its end with mouse clicks on the tiles, as a
// player would, and checks that the success panel then shields the tiles.
TEST(Window, AGamePlayedWithTheMouseIsSolved) {
  if (!std::getenv("DISPLAY"))
    VELMOR_MISSING() << "no X display; tools/test.sh runs these under Xvfb";
  RunHooks hooks;
  hooks.check = [&](qtview::FormWindow& window) {
    const vcl::AnsiString found = Anagrams(Form1->M1->Lines, DealtLetters(*Form1));
    ASSERT_FALSE(found.empty());
    const vcl::AnsiString solution = found.substr(0, found.find(';'));
    for (char letter : solution) {
      QWidget* target = nullptr;
      for (int n = 1; n <= kTileCount && !target; ++n) {
        const vcl::TControl& tile = Tile(*Form1, n);
        if (tile.Enabled() && tile.Caption() == std::string(1, letter)) {
          target = window.WidgetFor(tile.Name());
        }
      }
      ASSERT_NE(target, nullptr);
      QTest::mouseClick(target, Qt::LeftButton);
    }
    EXPECT_EQ(Form1->s1->Caption(), solution);
    QWidget* panel = window.WidgetFor("Panel6");
    EXPECT_TRUE(panel->isVisible());
    // Every tile and Del now lie under the panel: a press there is the panel's.
    for (int n = 1; n <= kTileCount + 1; ++n) {
      QWidget* tile = window.WidgetFor("SpeedButton" + std::to_string(n));
      QWidget* hit = window.childAt(tile->mapTo(&window, tile->rect().center()));
      EXPECT_TRUE(hit == panel || panel->isAncestorOf(hit)) << "tile " << n;
    }
  };
  EXPECT_TRUE(RunMainForm(hooks));
}

}  // namespace
}  // namespace velmor::testing

namespace velmor::testing {
namespace {

// Real keys on the X server's US layout: a deal is played to the end by
// the Russian letters' key positions, and Backspace takes one back.
TEST(WindowKeys, AGameIsPlayedFromARealKeyboard) {
  XDisplay x;
  if (!std::getenv("DISPLAY") || !x.CanFakeInput()) VELMOR_MISSING() << "no X display with XTEST";
  RunHooks hooks;
  hooks.before_run = [] {
    SetWordList(*Form1, {W("КОЛОС")});
    Random random([] { return 3u; });
    NewGame(*Form1, random);
  };
  hooks.check = [&](qtview::FormWindow& window) {
    window.activateWindow();
    const QPoint centre = window.mapToGlobal(QPoint(200, 100));
    x.MoveMouse(centre.x(), centre.y());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    x.TypeKeys("rjk\b");
    EXPECT_TRUE(QTest::qWaitFor([] { return Form1->s1->Caption() == W("КО"); }, 3000));
    x.TypeKeys("kjc");
    EXPECT_TRUE(QTest::qWaitFor([] { return Form1->FindControl("Panel6")->Visible(); }, 3000))
        << "the word is " << Form1->s1->Caption().size() << " letters";
  };
  EXPECT_TRUE(RunMainForm(hooks));
}

}  // namespace
}  // namespace velmor::testing
