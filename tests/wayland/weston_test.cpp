// The real program natively on Wayland, under a real compositor: weston's
// headless backend, drawing with pixman so that its output can be captured.
// What the output shows is checked against the window drawn at 1x, where
// every navy pixel is to be cut away; what the window takes the mouse on is
// checked in the input region that the program sends to the compositor.

#include "tests/wayland/Weston.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "qtview/FormWindow.h"
#include "tests/support/Missing.h"
#include "tests/support/QtApplication.h"
#include "tests/support/TestSupport.h"
#include "tests/window/XDisplay.h"
#include "vcl/Application.h"

namespace velmor::testing {
namespace {

constexpr QRgb kNavy = 0xFF000080;  // the key colour

// The window pixels that are drawn in the key colour, from the window drawn
// at 1x.
QRegion NavyPixels() {
  const auto form = MakeForm();
  qtview::FormWindow window(*form);
  QImage one(kWindow, QImage::Format_RGB32);
  window.render(&one, {}, {},
                QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
  QRegion navy;
  for (int y = 0; y < one.height(); ++y) {
    for (int x = 0; x < one.width(); ++x) {
      if (one.pixel(x, y) == kNavy) navy += QRect(x, y, 1, 1);
    }
  }
  return navy;
}

// The input region that the program last set on its window's surface, in
// surface pixels, read from its WAYLAND_DEBUG log.
std::optional<QRegion> InputRegion(const QString& log) {
  static const QRegularExpression request(R"(-> (\w+@\d+)\.(\w+)\(([^)]*)\))");
  static const QRegularExpression number(R"(-?\d+)");
  std::map<QString, QRegion> regions;                // by object, while they live
  std::map<QString, std::optional<QRegion>> inputs;  // by surface
  QString window_surface;
  for (const QString& line : log.split('\n')) {
    const auto m = request.match(line);
    if (!m.hasMatch()) continue;
    const QString object = m.captured(1), method = m.captured(2), args = m.captured(3);
    if (method == "create_region") {
      regions[args.section(' ', -1)] = QRegion();  // "new id wl_region@N"
    } else if (method == "add" && object.startsWith("wl_region@")) {
      QList<int> n;
      for (auto it = number.globalMatch(args); it.hasNext();)
        n.append(it.next().captured().toInt());
      if (n.size() == 4) regions[object] += QRect(n[0], n[1], n[2], n[3]);
    } else if (method == "get_xdg_surface") {
      window_surface = args.section(", ", 1);  // "new id xdg_surface@N, wl_surface@M"
    } else if (method == "set_input_region") {
      inputs[object] = args == "nil" ? std::nullopt : std::optional(regions[args]);
    }
  }
  return inputs[window_surface];
}

struct Case {
  const char* name;
  double qt_scale;   // QT_SCALE_FACTOR
  int output_scale;  // the compositor's output scale
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

// Under the headless backend: what the output shows and the input region.
class NativeWayland : public Weston, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    StartWeston({"--backend=headless-backend.so", "--width=1024", "--height=768",
                 "--scale=" + QString::number(GetParam().output_scale)});
  }
};

TEST_P(NativeWayland, TheCutAwayPixelsShowTheDesktopAndTakeNoInput) {
  const Case c = GetParam();
  const double scale = c.qt_scale * c.output_scale;  // screen pixels a window pixel
  const QRegion navy = NavyPixels();
  ASSERT_FALSE(navy.isEmpty());
  StartTheGame(c.qt_scale);
  QRect drawn;
  const QSize on_screen(qRound(kWindow.width() * scale), qRound(kWindow.height() * scale));
  const QImage shot = WaitForTheWindow(on_screen, drawn);
  ASSERT_FALSE(shot.isNull());

  // Exactly the navy pixels of the 1x drawing show the background. The
  // window pixel (x, y) covers the screen pixels from round(x * scale) to
  // round((x + 1) * scale), as Qt rounds the edges of what it fills.
  const auto window_pixel = [&](int screen) {
    return static_cast<int>(std::ceil((screen + 0.5) / scale)) - 1;
  };
  int wrong = 0, navy_shown = 0;
  QString first;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb pixel = shot.pixel(x, y);
      navy_shown += pixel == kNavy;
      if (!drawn.contains(x, y)) continue;
      const QPoint at(window_pixel(x - drawn.x()), window_pixel(y - drawn.y()));
      if ((pixel == kGreen) != navy.contains(at) && wrong++ == 0) {
        first = QString("%1,%2").arg(at.x()).arg(at.y());
      }
    }
  }
  EXPECT_EQ(navy_shown, 0) << "navy pixels on the output";
  EXPECT_EQ(wrong, 0) << "screen pixels cut wrongly, the first in window pixel "
                      << first.toStdString();

  // The window takes the mouse exactly where it shows: its input region, in
  // surface pixels (each the output scale's square of screen pixels), is
  // its pixels on the output that are not the background.
  QRegion showing;
  const QSize surface = on_screen / c.output_scale;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width();) {
      const auto ours = [&](int sx) {
        return shot.pixel(drawn.topLeft() + QPoint(sx, y) * c.output_scale) != kGreen;
      };
      if (!ours(x)) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < surface.width() && ours(x)) ++x;
      showing += QRect(from, y, x - from, 1);
    }
  }
  const std::optional<QRegion> input = InputRegion(GameLog());
  ASSERT_TRUE(input.has_value()) << "no input region set on the window";
  EXPECT_EQ(input->boundingRect(), QRect(QPoint(), surface));
  const QRegion differ = input->xored(showing);
  EXPECT_TRUE(differ.isEmpty()) << "the input region and the pixels shown differ at "
                                << differ.boundingRect().x() << "," << differ.boundingRect().y();
  const auto surface_pixel = [&](QPoint at) {
    return QPoint(qRound(at.x() * c.qt_scale), qRound(at.y() * c.qt_scale));
  };
  for (QPoint ours : {QPoint(307, 100), QPoint(5, 100), QPoint(250, 150), QPoint(10, 12)}) {
    EXPECT_TRUE(input->contains(surface_pixel(ours))) << ours.x() << "," << ours.y();
  }
  for (QPoint hole : {QPoint(37, 16), QPoint(37, 184), QPoint(25, 100), QPoint(0, 0)}) {
    EXPECT_FALSE(input->contains(surface_pixel(hole))) << hole.x() << "," << hole.y();
  }
}

// The game paints in software: on Wayland, as on X, no graphics driver is
// started in its process (Qt would start one, only to learn whether it
// could draw a window frame), so none adds its memory, its start-up or its
// leaks to the game's.
TEST_P(NativeWayland, NoGraphicsDriverIsStarted) {
  const Case c = GetParam();
  const double scale = c.qt_scale * c.output_scale;
  StartTheGame(c.qt_scale);
  QRect drawn;
  const QSize on_screen(qRound(kWindow.width() * scale), qRound(kWindow.height() * scale));
  ASSERT_FALSE(WaitForTheWindow(on_screen, drawn).isNull());
  QFile maps(QString("/proc/%1/maps").arg(game_.processId()));
  ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
  QStringList drivers;
  static const QRegularExpression driver(R"((/\S*(libEGL_\w+|_dri|libgbm)\.so\S*))");
  for (auto it = driver.globalMatch(QString::fromLocal8Bit(maps.readAll())); it.hasNext();) {
    const QString library = it.next().captured(1);
    if (!drivers.contains(library)) drivers.append(library);
  }
  EXPECT_TRUE(drivers.isEmpty()) << drivers.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scales, NativeWayland,
                         ::testing::Values(Case{"plain", 1, 1}, Case{"QtScale1_5", 1.5, 1},
                                           Case{"QtScale2", 2, 1}, Case{"OutputScale2", 1, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

// Under the x11 backend on the test's X display, which gives weston a seat:
// real input, made on the X server with XTEST, reaches the game through
// weston, as a mouse's does.
class WaylandInput : public Weston, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") || !x_.CanFakeInput())
      VELMOR_MISSING() << "no X display with XTEST";
    StartWeston({"--backend=x11-backend.so", "--width=1024", "--height=768"}, true);
    std::optional<XWindowId> output;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (output = x_.FindWindow("Weston Compositor - screen0")).has_value(); },
        10000));
    const auto [left, top] = x_.Position(*output);
    output_ = QPoint(left, top);
    pointer_ = QRect(1023 - 64, 767 - 64, 65, 65);
  }

  // The pointer goes to the output's last corner, where its drawing is
  // left out of the captures. Weston moves its pointer by as much as the X
  // pointer moved, and keeps it on the output: a move across the whole
  // output to its corner puts both pointers there, wherever weston's was
  // (a move it missed, before it listened, leaves them apart), and from
  // then on they go together.
  void ParkThePointer() {
    x_.MoveMouse(output_.x() + 1023, output_.y() + 767);
    x_.MoveMouse(output_.x(), output_.y());
    x_.MoveMouse(output_.x() + 1023, output_.y() + 767);
  }
  void BeforeCapture() override {
    if (park_before_capture_) ParkThePointer();
  }

  double Scale() const { return GetParam(); }

  // A click at `at` on the X screen, on weston's output, that weston takes
  // where it was: the pointer comes into weston's window from outside it,
  // since weston places its pointer where the X pointer enters and from then
  // on only moves it by as much as the X pointer moves, so that under load
  // a move it took late or clamped leaves the two apart.
  void ClickOnOutput(QPoint at) {
    x_.MoveMouse(output_.x() + 1024 + 16, output_.y() + 16);
    x_.Click(at.x(), at.y());
  }

  // Shows the game's window, and returns where on the output it is.
  QPoint ShowTheGame() {
    StartTheGame(Scale());
    QRect drawn;
    WaitForTheWindow(QSize(qRound(kWindow.width() * Scale()), qRound(kWindow.height() * Scale())),
                     drawn);
    return drawn.topLeft();
  }

  // The X screen's pixel that shows the first screen pixel of a window
  // pixel, the window's corner being at `window` on the output.
  QPoint Screen(QPoint window, QPoint at) const {
    return output_ + window + QPoint(qRound(at.x() * Scale()), qRound(at.y() * Scale()));
  }

  // Where on its window the presses of a mouse button that reached the
  // game were, in surface pixels, as its log tells: the pointer's last
  // entry or move before each.
  QStringList PressesReceived() const {
    static const QRegularExpression event(
        R"(wl_pointer@\d+\.(enter\(\d+, wl_surface@\d+, |motion\(\d+, )([-\d.]+), ([-\d.]+)\)|)"
        R"(wl_pointer@\d+\.button\(\d+, \d+, \d+, 1\))");
    QStringList presses;
    QString at;
    for (auto it = event.globalMatch(GameLog()); it.hasNext();) {
      const auto m = it.next();
      if (m.capturedLength(1)) {
        at = QString("%1,%2").arg(m.captured(2).toDouble()).arg(m.captured(3).toDouble());
      } else {
        presses.append(at);
      }
    }
    return presses;
  }

  XDisplay x_;
  QPoint output_;  // the corner of weston's output on the X screen
  bool park_before_capture_ = true;
};

TEST_P(WaylandInput, ClicksGoWhereTheWindowShows) {
  const QPoint window = ShowTheGame();
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(PressesReceived().isEmpty());

  // Presses on cut-away pixels go past the game; it gets the presses on the
  // card, where they were.
  for (QPoint hole : {QPoint(37, 16), QPoint(37, 184), QPoint(25, 100), QPoint(0, 0)}) {
    ClickOnOutput(Screen(window, hole));
  }
  // The word's line and the page's title: pressing them does nothing.
  const QList<QPoint> cards = {QPoint(150, 25), QPoint(250, 166)};
  QStringList expected;
  for (QPoint card : cards) {
    ClickOnOutput(Screen(window, card));
    const QPoint at = Screen({}, card) - output_;
    expected.append(QString("%1,%2").arg(at.x()).arg(at.y()));
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return PressesReceived().size() >= 2; }, 10000))
      << "the card's presses never came; the game's log: " << Log("game.log")
      << "\nweston's log: " << Log("weston.log");
  EXPECT_EQ(PressesReceived().join(' ').toStdString(), expected.join(' ').toStdString());

  // The strip drags the window.
  const QPoint grip = Screen(window, {5, 100});
  x_.MoveMouse(grip.x(), grip.y());
  x_.Button(1, true);
  // The game asks weston to move the window; the moves of the mouse that
  // follow the start of weston's grab are weston's.
  ASSERT_TRUE(QTest::qWaitFor([&] { return MovesBegun() > 0; }, 10000))
      << "a press on the strip did not start a move";
  for (int step = 1; step <= 4; ++step) x_.MoveMouse(grip.x() + 15 * step, grip.y() + 10 * step);
  x_.Button(1, false);
  QRect drawn;
  const QPoint moved = window + QPoint(60, 40);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        drawn = Drawn(Screenshot());
        return drawn.topLeft() == moved;
      },
      10000))
      << "the window is at " << drawn.x() << "," << drawn.y() << ", not " << moved.x() << ","
      << moved.y();

  // The close box closes it.
  const QPoint close = Screen(drawn.topLeft(), {10, 12});
  ClickOnOutput(close);
  ASSERT_TRUE(game_.waitForFinished(10000)) << "the close box did not close the game";
  EXPECT_EQ(game_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game_.exitCode(), 0) << Log("game.log");
}

// The game's own pointer over the card and the desktop's arrow over the
// strip, as the output shows them: the game's is black on transparent, so
// it only darkens what lies under it; the arrow has a light outline.
TEST_P(WaylandInput, ThePointerIsTheGamesOwnOffTheStrip) {
  const QPoint window = ShowTheGame();
  ASSERT_FALSE(HasFailure());
  const QImage parked = Screenshot();
  ASSERT_FALSE(parked.isNull());
  const auto form = MakeForm();
  const vcl::TPicture* cursor = vcl::Screen->CursorPicture();
  ASSERT_NE(cursor, nullptr);
  park_before_capture_ = false;

  struct Spot {
    QPoint at;  // in window pixels
    bool ours;
  };
  for (const Spot spot : {Spot{{150, 25}, true}, Spot{{5, 100}, false}, Spot{{250, 150}, true}}) {
    SCOPED_TRACE(::testing::Message() << "over " << spot.at.x() << "," << spot.at.y());
    ParkThePointer();
    const QPoint screen = Screen(window, spot.at);
    x_.MoveMouse(screen.x(), screen.y());
    // The pointer's drawing, its hot spot at the top left, against what
    // lies under it.
    const QPoint hot = screen - output_;
    int darker = 0, lighter = 0;
    QImage shot;
    const auto compare = [&] {
      shot = Screenshot();
      darker = lighter = 0;
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
          const int now = qGray(shot.pixel(hot + QPoint(x, y)));
          const int under = qGray(parked.pixel(hot + QPoint(x, y)));
          darker += now < under;
          lighter += now > under;
        }
      }
      return spot.ours ? darker > 0 && lighter == 0 : lighter > 0;
    };
    EXPECT_TRUE(QTest::qWaitFor(compare, 10000))
        << darker << " pixels darker and " << lighter << " lighter under the pointer";
    if (!spot.ours || Scale() != 1) continue;
    // At scale 1 the drawing is the picture's, pixel for pixel.
    int wrong = 0;
    for (int y = 0; y < cursor->Height(); ++y) {
      for (int x = 0; x < cursor->Width(); ++x) {
        const QPoint at = hot + QPoint(x, y);
        const QRgb expected = cursor->At(x, y) ? qRgb(0, 0, 0) : parked.pixel(at);
        wrong += shot.pixel(at) != expected;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels of the pointer unlike the game's picture";
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, WaylandInput, ::testing::Values(1.0, 2.0), [](const auto& test) {
  return "percent" + std::to_string(qRound(test.param * 100));
});

}  // namespace
}  // namespace velmor::testing
