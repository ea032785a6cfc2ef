// The main form run by the Qt rendering on a real display: the window first
// shows with the dealt game, its widgets follow the records, and a close
// request from the system closes the form and ends the run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "app/Main.h"
#include "game/Anagrams.h"
#include "game/proc.h"
#include "qtview/ControlWidgets.h"
#include "qtview/QtPlatform.h"
#include "qtview/QtText.h"
#include "tests/support/TestSupport.h"
#include "vcl/Application.h"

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
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display; tools/test.sh runs these under Xvfb";
  TempWorkingDirectory dir;
  int argc = 1;
  char name[] = "window_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  qtview::QtPlatform platform(app);
  vcl::TApplication application;  // one per test, as one per program run
  application.Initialize(platform);
  application.SetTitle(W("Тарвилона"));
  application.CreateForm(Form1);

  std::unique_ptr<ShowWatcher> watcher;
  bool checked = false;
  QTimer::singleShot(0, [&] {
    qtview::FormWindow* window = platform.MainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Тарвилона"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(321, 204));
    // Each tile's widget carries its record's letter and state.
    for (int n = 1; n <= kTileCount; ++n) {
      const vcl::TControl& tile = Tile(*Form1, n);
      auto* button = dynamic_cast<qtview::SpeedButtonWidget*>(window->WidgetFor(tile.Name()));
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(&button->Record(), &tile);
      EXPECT_EQ(button->isEnabled(), tile.Enabled());
    }
    // A change to a record shows at once.
    PressLetter(*Form1, DealtLetters(*Form1)[0]);
    EXPECT_TRUE(window->WidgetFor("SpeedButton17")->isEnabled());
    EXPECT_FALSE(window->WidgetFor("Panel6")->isVisible());
    checked = true;
    window->close();  // as the window system's close request does
  });
  watcher = std::make_unique<ShowWatcher>(*Form1);
  app.installEventFilter(watcher.get());
  application.Run();
  app.removeEventFilter(watcher.get());

  EXPECT_TRUE(checked);
  EXPECT_TRUE(Form1->Closed());
  EXPECT_TRUE(watcher->dealt_at_first_show);
}

}  // namespace
}  // namespace velmor::testing

namespace velmor::testing {
namespace {

// Plays the dealt game to its end with mouse clicks on the tiles, as a
// player would, and checks that the success panel then shields the tiles.
TEST(Window, AGamePlayedWithTheMouseIsSolved) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display; tools/test.sh runs these under Xvfb";
  TempWorkingDirectory dir;
  int argc = 1;
  char name[] = "window_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  qtview::QtPlatform platform(app);
  vcl::TApplication application;
  application.Initialize(platform);
  application.CreateForm(Form1);

  bool played = false;
  QTimer::singleShot(0, [&] {
    qtview::FormWindow* window = platform.MainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const vcl::AnsiString found = Anagrams(Form1->M1->Lines, DealtLetters(*Form1));
    ASSERT_FALSE(found.empty());
    const vcl::AnsiString solution = found.substr(0, found.find(';'));
    for (char letter : solution) {
      QWidget* target = nullptr;
      for (int n = 1; n <= kTileCount && !target; ++n) {
        const vcl::TControl& tile = Tile(*Form1, n);
        if (tile.Enabled() && tile.Caption() == std::string(1, letter)) {
          target = window->WidgetFor(tile.Name());
        }
      }
      ASSERT_NE(target, nullptr);
      QTest::mouseClick(target, Qt::LeftButton);
    }
    EXPECT_EQ(Form1->s1->Caption(), solution);
    QWidget* panel = window->WidgetFor("Panel6");
    EXPECT_TRUE(panel->isVisible());
    // Every tile and Del now lie under the panel: a press there is the panel's.
    for (int n = 1; n <= kTileCount + 1; ++n) {
      QWidget* tile = window->WidgetFor("SpeedButton" + std::to_string(n));
      const QPoint centre = tile->mapTo(window, tile->rect().center());
      QWidget* hit = window->childAt(centre);
      EXPECT_TRUE(hit == panel || panel->isAncestorOf(hit)) << "tile " << n;
    }
    played = true;
    window->close();
  });
  application.Run();
  EXPECT_TRUE(played);
}

}  // namespace
}  // namespace velmor::testing
