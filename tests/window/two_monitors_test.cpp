// The real program on an X screen of two monitors of different scale, on an
// X server of the test's own: the pointer that the server shows over the
// card is the game's drawing for the scale of the monitor the window is on,
// pixel for pixel, where the window opens and after it has been dragged by
// its strip to the other monitor.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "tests/support/Missing.h"
#include "tests/window/PrivateXServer.h"
#include "tests/window/XDisplay.h"
#include "vcl/Picture.h"

namespace velmor::testing {
namespace {

constexpr QSize kWindow(321, 204);  // in window pixels
constexpr QPoint kStrip(5, 100);    // on the drag strip, away from the close box
constexpr QPoint kCard(150, 25);    // the word's line, which shows the game's pointer

struct Screen {
  Monitor monitor;
  int scale;
  QRect Rect() const { return {monitor.x, monitor.y, monitor.width, monitor.height}; }
};

// Side by side. Qt makes a screen of each monitor, named as the monitor;
// the game is told their scales by those names.
const Screen kOne{{"ONE", 0, 0, 1280, 1024}, 1};
const Screen kTwo{{"TWO", 1280, 0, 1280, 1024}, 2};
constexpr const char* kScaleFactors = "ONE=1;TWO=2";

struct Layout {
  const char* name;
  int primary_scale;  // the window opens on the primary monitor
  friend void PrintTo(const Layout& l, std::ostream* out) { *out << l.name; }
};

std::string Shape(int width, int height, int hot_x, int hot_y) {
  std::ostringstream out;
  out << width << "x" << height << ", hot spot " << hot_x << "," << hot_y;
  return out.str();
}

class TwoMonitors : public ::testing::TestWithParam<Layout> {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) {
      VELMOR_MISSING() << "Xvfb is missing: tools/setup-debian.sh installs it";
    }
    const auto cursor = vcl::TPicture::FromResource("cursor.xpm");
    ASSERT_TRUE(cursor.has_value());
    cursor_ = *cursor;
    server_ = std::make_unique<PrivateXServer>(2560, 1024);
    ASSERT_FALSE(server_->Name().empty()) << "Xvfb did not start";
    Monitor one = kOne.monitor, two = kTwo.monitor;
    one.primary = GetParam().primary_scale == kOne.scale;
    two.primary = GetParam().primary_scale == kTwo.scale;
    ASSERT_TRUE(server_->LayOut({one, two})) << "the server took no such RandR 1.5 monitors";
    x_ = std::make_unique<XDisplay>(server_->Name());
    ASSERT_TRUE(x_->CanFakeInput()) << "no XTEST on " << server_->Name();
  }

  void TearDown() override {
    if (game_.state() != QProcess::NotRunning) {
      game_.kill();
      game_.waitForFinished(5000);
    }
    x_.reset();
    server_.reset();
  }

  void StartTheGame() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI"}) {
      env.remove(name);
    }
    env.insert("DISPLAY", QString::fromStdString(server_->Name()));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_SCREEN_SCALE_FACTORS", kScaleFactors);
    game_.setProcessEnvironment(env);
    game_.setWorkingDirectory(dir_.path());  // no word file there
    game_.setStandardErrorFile(dir_.filePath("game.log"));
    // The build's program, or another copy of it (the one a package
    // installs) named by VELMOR_PROGRAM.
    game_.start(qEnvironmentVariable("VELMOR_PROGRAM", VELMOR_PROGRAM), {});
    ASSERT_TRUE(game_.waitForStarted(10000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (window_ = x_->FindWindow("Тарвилона")).has_value(); }, 20000))
        << "no window titled Тарвилона; the game's log: " << Log();
  }

  // The window's rectangle on the X screen, in screen pixels.
  QRect Window() const {
    const auto [left, top] = x_->Position(*window_);
    const auto [width, height] = x_->Size(*window_);
    return {left, top, width, height};
  }

  // Waits for the window to lie wholly on the screen's monitor, at its
  // scale.
  void ExpectOn(const Screen& screen) {
    QRect window;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          window = Window();
          return window.size() == kWindow * screen.scale && screen.Rect().contains(window);
        },
        10000))
        << "the window is " << window.width() << "x" << window.height() << " at " << window.x()
        << "," << window.y() << ", not wholly on " << screen.monitor.name << " at scale "
        << screen.scale;
  }

  // Puts the mouse on the card and checks the pointer shown there against
  // the drawing for the screen's scale.
  void ExpectThePointerFor(const Screen& screen) {
    SCOPED_TRACE(::testing::Message() << "on " << screen.monitor.name);
    const QPoint card = Window().topLeft() + kCard * screen.scale;
    x_->MoveMouse(card.x(), card.y());
    const vcl::TPicture* drawing = cursor_.Variant(screen.scale);
    ASSERT_NE(drawing, nullptr);
    // The pointer changes as the game learns where the mouse is; what it
    // was when the wait ended is told below.
    PointerImage seen;
    static_cast<void>(QTest::qWaitFor(
        [&] {
          seen = server_->Pointer();
          return WrongPixels(seen, *drawing) == 0;
        },
        10000));
    EXPECT_EQ(Shape(seen.width, seen.height, seen.hot_x, seen.hot_y),
              Shape(drawing->Width(), drawing->Height(), cursor_.HotX() * screen.scale,
                    cursor_.HotY() * screen.scale));
    if (seen.width == drawing->Width() && seen.height == drawing->Height()) {
      EXPECT_EQ(WrongPixels(seen, *drawing), 0) << "pixels unlike the drawing";
    }
  }

  // Drags the window by its strip, in steps, into the middle of the other
  // monitor.
  void Drag(const Screen& from, const Screen& to) {
    const QPoint grip = Window().topLeft() + kStrip * from.scale;
    QRect landing(QPoint(), kWindow * to.scale);
    landing.moveCenter(to.Rect().center());
    const QPoint drop = landing.topLeft() + kStrip * to.scale;
    x_->MoveMouse(grip.x(), grip.y());
    x_->Button(1, true);
    constexpr int kSteps = 16;
    for (int step = 1; step <= kSteps; ++step) {
      const QPoint at = grip + (drop - grip) * step / kSteps;
      x_->MoveMouse(at.x(), at.y());
    }
    x_->Button(1, false);
  }

  std::string Log() const {
    QFile log(dir_.filePath("game.log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll().right(4000).toStdString() : "";
  }

  vcl::TPicture cursor_;
  std::unique_ptr<PrivateXServer> server_;
  std::unique_ptr<XDisplay> x_;
  QTemporaryDir dir_;
  QProcess game_;
  std::optional<XWindowId> window_;
};

TEST_P(TwoMonitors, ThePointerIsDrawnForTheMonitorTheWindowIsOn) {
  const Screen& first = GetParam().primary_scale == kOne.scale ? kOne : kTwo;
  const Screen& second = &first == &kOne ? kTwo : kOne;
  StartTheGame();
  ASSERT_FALSE(HasFatalFailure());
  ExpectOn(first);
  ExpectThePointerFor(first);

  Drag(first, second);
  ExpectOn(second);
  ExpectThePointerFor(second);

  x_->RequestClose(*window_);
  EXPECT_TRUE(game_.waitForFinished(10000)) << "the game did not end on a close request";
  EXPECT_EQ(game_.exitCode(), 0) << Log();
}

INSTANTIATE_TEST_SUITE_P(Layouts, TwoMonitors,
                         ::testing::Values(Layout{"PrimaryAtScale1", 1},
                                           Layout{"PrimaryAtScale2", 2}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace velmor::testing
