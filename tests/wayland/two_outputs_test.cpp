// The game's own pointer on a desktop of two outputs of different scale:
// weston's x11 backend with two outputs side by side, the game natively on
// Wayland, its window dragged by its strip from the one to the other. On each
// output the pointer over the card must be, pixel for pixel, the game's
// drawing for that output's scale, whichever output is the first (which Qt
// takes for its primary screen). A pointer made once for the other scale
// shows blurred, or shrunk to grey, and fails.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "tests/support/Missing.h"
#include "tests/support/TestSupport.h"
#include "tests/wayland/Weston.h"
#include "tests/window/XDisplay.h"
#include "vcl/Application.h"
#include "vcl/Picture.h"

namespace velmor::testing {
namespace {

constexpr QSize kOutput(400, 300);     // each output, in compositor pixels
constexpr QPoint kStrip(5, 100);       // on the drag strip, in window pixels
constexpr QPoint kCard(150, 25);       // on the card, in window pixels
constexpr QPoint kOffOutputs(0, 640);  // on the X screen, below both outputs

struct Layout {
  const char* name;
  std::array<int, 2> scales;  // of the outputs, the first on the left
  friend void PrintTo(const Layout& l, std::ostream* out) { *out << l.name; }
};

// The game's pointer as the compositor last set it up: the buffer scale of
// the cursor surface, from the game's WAYLAND_DEBUG log; 0 when none.
int CursorBufferScale(const QString& log) {
  static const QRegularExpression set_cursor(
      R"(-> wl_pointer@\d+\.set_cursor\(\d+, (wl_surface@\d+))");
  QString surface;
  for (auto it = set_cursor.globalMatch(log); it.hasNext();) surface = it.next().captured(1);
  if (surface.isEmpty()) return 0;
  const QRegularExpression scale("-> " + QRegularExpression::escape(surface) +
                                 R"(\.set_buffer_scale\((\d+)\))");
  int last = 0;
  for (auto it = scale.globalMatch(log); it.hasNext();) last = it.next().captured(1).toInt();
  return last;
}

class TwoOutputs : public Weston, public ::testing::WithParamInterface<Layout> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") || !x_.CanFakeInput())
      VELMOR_MISSING() << "no X display with XTEST";
    QByteArray outputs;
    for (int k : {0, 1}) {
      outputs += QString("[output]\nname=screen%1\nscale=%2\n").arg(k).arg(Scale(k)).toUtf8();
    }
    StartWeston({"--backend=x11-backend.so", "--width=" + QString::number(kOutput.width()),
                 "--height=" + QString::number(kOutput.height()), "--output-count=2"},
                true, outputs);
    // Without a window manager both outputs' windows open at the X screen's
    // corner: they are put side by side, as the compositor lays its outputs.
    int left = 0;
    for (int k : {0, 1}) {
      const std::string title = "Weston Compositor - screen" + std::to_string(k);
      std::optional<XWindowId> window;
      ASSERT_TRUE(
          QTest::qWaitFor([&] { return (window = x_.FindWindow(title)).has_value(); }, 10000))
          << title << " never showed; weston's log: " << Log("weston.log");
      x_.MoveWindow(*window, left, 0);
      origin_[k] = QPoint(left, 0);
      left += kOutput.width() * Scale(k);
    }
  }

  int Scale(int output) const { return GetParam().scales[output]; }

  // Puts weston's pointer on an output's pixel (in the output's own screen
  // pixels). The x11 backend moves its pointer by as much as the X pointer
  // moved within an output, but puts it where the X pointer enters one: so
  // the X pointer leaves both outputs first.
  void PointAt(int output, QPoint pixel) {
    x_.MoveMouse(kOffOutputs.x(), kOffOutputs.y());
    const QPoint at = origin_[output] + pixel;
    x_.MoveMouse(at.x(), at.y());
  }
  // Takes the pointer off an output, to its neighbour's far corner.
  void PointAway(int output) {
    const int other = 1 - output;
    PointAt(other, other == 0
                       ? QPoint()
                       : QPoint(kOutput.width(), kOutput.height()) * Scale(other) - QPoint(1, 1));
  }

  // What an output shows, read back from its window on the X screen.
  QImage Shot(int output) const {
    const QSize size = kOutput * Scale(output);
    const std::vector<uint32_t> pixels =
        x_.Grab(origin_[output].x(), origin_[output].y(), size.width(), size.height());
    if (pixels.size() != static_cast<size_t>(size.width()) * size.height()) return {};
    QImage shot(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        shot.setPixel(x, y, 0xFF000000u | pixels[static_cast<size_t>(y) * size.width() + x]);
      }
    }
    return shot;
  }

  // What of the window the output shows, in the output's screen pixels.
  QRect DrawnOn(int output) {
    PointAway(output);
    const QImage shot = Shot(output);
    return shot.isNull() ? QRect() : Drawn(shot);
  }

  // Waits until the whole window shows on the output, and returns where its
  // corner is, in the output's screen pixels.
  std::optional<QPoint> WindowOn(int output) {
    QRect drawn;
    const QSize whole = kWindow * Scale(output);
    if (!QTest::qWaitFor([&] { return (drawn = DrawnOn(output)).size() == whole; }, 20000)) {
      ADD_FAILURE() << "the window is not whole on output " << output << ": drawn there "
                    << drawn.width() << "x" << drawn.height() << " at " << drawn.x() << ","
                    << drawn.y() << "; the game's log: " << Log("game.log");
      return std::nullopt;
    }
    return drawn.topLeft();
  }

  // Presses the left button at an output's pixel and moves the X pointer
  // right by `right` of its pixels before letting go.
  void Drag(int output, QPoint from, int right) {
    const qsizetype moves = MovesBegun();
    PointAt(output, from);
    x_.Button(1, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return MovesBegun() > moves; }, 10000))
        << "a press on the strip did not start a move";
    const QPoint at = origin_[output] + from;
    for (int step = 1; step <= 20; ++step) x_.MoveMouse(at.x() + right * step / 20, at.y());
    x_.Button(1, false);
  }

  // Checks that the pointer over the card is the game's drawing for the
  // output's scale, pixel for pixel, with its hot spot where the pointer is.
  void ExpectTheDrawingFor(int output, QPoint window) {
    SCOPED_TRACE(::testing::Message() << "on output " << output << " of scale " << Scale(output));
    const int scale = Scale(output);
    const vcl::TPicture* drawing = cursor_->Variant(scale);
    ASSERT_NE(drawing, nullptr);
    const QImage under = Shot(output);  // the pointer is elsewhere
    const QPoint hot = window + kCard * scale;
    const QPoint corner = hot - QPoint(drawing->HotX(), drawing->HotY());
    ASSERT_TRUE(QRect(QPoint(1, 1), under.size() - QSize(2, 2))
                    .contains(QRect(corner, QSize(drawing->Width(), drawing->Height()))));
    PointAt(output, hot);
    // Weston puts the window and the pointer at positions of its own, which
    // it rounds to the output's pixels: the drawing may lie a pixel off, but
    // whole.
    int wrong = 0;
    const bool alike = QTest::qWaitFor(
        [&] {
          const QImage shot = Shot(output);
          if (shot.isNull()) return false;
          wrong = drawing->Width() * drawing->Height();
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              int unlike = 0;
              for (int y = 0; y < drawing->Height(); ++y) {
                for (int x = 0; x < drawing->Width(); ++x) {
                  const QPoint at = corner + QPoint(x + dx, y + dy);
                  const QRgb expected = drawing->At(x, y) ? qRgb(0, 0, 0) : under.pixel(at);
                  unlike += shot.pixel(at) != expected;
                }
              }
              wrong = std::min(wrong, unlike);
            }
          }
          return wrong == 0;
        },
        10000);
    EXPECT_TRUE(alike) << wrong << " pixels unlike the " << drawing->Width() << "x"
                       << drawing->Height() << " drawing; the game's cursor buffer has scale "
                       << CursorBufferScale(GameLog());
    EXPECT_EQ(CursorBufferScale(GameLog()), scale);
  }

  XDisplay x_;
  std::array<QPoint, 2> origin_;  // of the outputs' windows on the X screen
  const vcl::TPicture* cursor_ = nullptr;
};

TEST_P(TwoOutputs, ThePointerIsDrawnForTheOutputTheWindowIsOn) {
  const auto form = MakeForm();  // puts the game's pointer into the screen's table
  cursor_ = vcl::Screen->CursorPicture();
  ASSERT_NE(cursor_, nullptr);
  // A new window opens on the output under the pointer, which stays there
  // until the window has.
  PointAt(0, QPoint(kOutput.width(), kOutput.height()) * Scale(0) / 2);
  StartTheGame(1);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return GameLog().contains(QRegularExpression(R"(wl_surface@\d+\.enter\()")); }, 20000))
      << "the window never showed; the game's log: " << Log("game.log");
  const std::optional<QPoint> first = WindowOn(0);
  ASSERT_TRUE(first.has_value());
  ExpectTheDrawingFor(0, *first);

  // The strip drags the window across. While a button is held on one
  // output, weston keeps its pointer on that output: the window goes as far
  // as the first output's edge, over it, and from the other output on.
  Drag(0, *first + kStrip * Scale(0), (kOutput.width() + 40) * Scale(0) - first->x());
  QRect part;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !(part = DrawnOn(1)).isEmpty(); }, 10000))
      << "the window did not reach the other output";
  const QPoint over(part.right() + 1 - kWindow.width() * Scale(1), part.top());
  const QPoint grip = over + QPoint(16, 100) * Scale(1);  // on the strip, on this output
  ASSERT_GE(grip.x(), 0) << "too little of the strip came over";
  Drag(1, grip, 60 * Scale(1));

  const std::optional<QPoint> second = WindowOn(1);
  ASSERT_TRUE(second.has_value());
  ExpectTheDrawingFor(1, *second);
}

INSTANTIATE_TEST_SUITE_P(Outputs, TwoOutputs,
                         ::testing::Values(Layout{"ScaleOneFirst", {1, 2}},
                                           Layout{"ScaleTwoFirst", {2, 1}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace velmor::testing
