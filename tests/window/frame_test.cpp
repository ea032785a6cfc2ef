// The shaped, borderless window on a real X server, driven by real input
// (XTEST), at several screen scales: what shows through, what takes the
// clicks, how it drags, which pointer shows where, and where a press ends.
// Every check is made in screen pixels, where the window pixel (x, y) at
// scale s covers the screen pixels from round(x * s) to round((x + 1) * s).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/Anagrams.h"
#include "game/proc.h"
#include "qtview/FormWindow.h"
#include "tests/support/Missing.h"
#include "tests/support/TestSupport.h"
#include "tests/window/RunMainForm.h"
#include "tests/window/XDisplay.h"

namespace velmor::testing {
namespace {

// A plain green window behind ours, counting the presses it gets.
class Backdrop : public QWidget {
 public:
  Backdrop() {
    setWindowFlag(Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 255, 0));
    setPalette(p);
  }
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

constexpr QRgb kGreen = 0x00FF00;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kSilver = 0xC0C0C0;
constexpr QRgb kNavy = 0x000080;

// Scales the screen for the Qt application a test makes: by
// QT_SCALE_FACTOR, or as a desktop set to a larger scale does, by the X
// resource Xft.dpi that Qt reads when it connects.
class ScreenScale {
 public:
  enum Source { kFactor, kDpi };
  explicit ScreenScale(double scale, Source source = kFactor) {
    if (source == kFactor) {
      setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
      return;
    }
    saved_ = x_.Resources();
    x_.SetResources("Xft.dpi:\t" + std::to_string(std::lround(96 * scale)) + "\n");
    set_resources_ = true;
  }
  ~ScreenScale() {
    unsetenv("QT_SCALE_FACTOR");
    if (set_resources_) x_.SetResources(saved_);
  }
  ScreenScale(const ScreenScale&) = delete;
  ScreenScale& operator=(const ScreenScale&) = delete;

 private:
  XDisplay x_;
  std::string saved_;
  bool set_resources_ = false;
};

class Frame : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") || !x_.CanFakeInput())
      VELMOR_MISSING() << "no X display with XTEST";
    // Run again with a compositing manager, which shows what windows
    // paint, alpha and all, instead of the X server.
    if (std::getenv("VELMOR_EXPECT_COMPOSITOR")) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return x_.HasCompositor(); }, 10000))
          << "no compositing manager came";
    }
  }

  double Scale() const { return GetParam(); }
  // Where the scale comes from.
  virtual ScreenScale::Source Source() const { return ScreenScale::kFactor; }

  // The first screen pixel of window pixel `at`: it is drawn as part of
  // that window pixel, and Qt reports the mouse on it as on that pixel.
  QPoint Screen(QPoint at) const {
    return origin_ + QPoint(static_cast<int>(std::lround(at.x() * Scale())),
                            static_cast<int>(std::lround(at.y() * Scale())));
  }
  // The window pixel that a screen pixel, counted from the window's corner,
  // belongs to.
  int WindowPixel(int screen) const {
    return static_cast<int>(std::ceil((screen + 0.5) / Scale())) - 1;
  }

  // Runs `check` with the window shown over a green backdrop that fills
  // the screen, at the test's scale.
  void Run(const std::function<void(qtview::FormWindow&, Backdrop&)>& check) {
    ScreenScale scale(Scale(), Source());
    std::unique_ptr<Backdrop> backdrop;
    RunHooks hooks;
    hooks.before_form = [&] {
      backdrop = std::make_unique<Backdrop>();
      backdrop->setGeometry(QGuiApplication::primaryScreen()->geometry());
      backdrop->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(backdrop.get()));
    };
    hooks.check = [&](qtview::FormWindow& window) {
      ASSERT_DOUBLE_EQ(window.devicePixelRatioF(), Scale());
      window_id_ = window.winId();
      UpdateOrigin();
      check(window, *backdrop);
    };
    hooks.after_run = [&] { backdrop.reset(); };  // before the application goes
    EXPECT_TRUE(RunMainForm(hooks));
  }

  void UpdateOrigin() {
    const auto [left, top] = x_.Position(window_id_);
    origin_ = QPoint(left, top);
  }

  // Real input, then time for the X server and Qt to deliver it.
  void Click(QPoint screen) {
    x_.Click(screen.x(), screen.y());
    QTest::qWait(150);
  }
  void MoveMouse(QPoint screen) {
    x_.MoveMouse(screen.x(), screen.y());
    QTest::qWait(100);
  }
  void Button(bool down) {
    x_.Button(1, down);
    QTest::qWait(100);
  }

  // Every screen pixel against the window drawn at 1x: exactly the navy
  // pixels are cut away, and wherever the 1x drawing is flat (no text, no
  // line, no picture) the screen shows its colour, so no seam opens between
  // controls. (The pictures are drawn sharper than at 1x: a finer gradient,
  // finer text. Another test looks at them.)
  void ExpectTheOneTimesDrawingScaled(qtview::FormWindow& window) {
    QRegion pictures;
    for (const char* name : {"Image1", "Image2", "Back", "Next", "SpeedButton17"}) {
      const QWidget* w = window.WidgetFor(name);
      pictures += QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
    }
    QImage one(321, 204, QImage::Format_RGB32);
    window.render(&one, {}, {},
                  QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    const auto [width, height] = x_.Size(window_id_);
    const auto shown = x_.Grab(origin_.x(), origin_.y(), width, height);
    const auto near = [](QRgb a, QRgb b) {
      return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
             std::abs(qBlue(a) - qBlue(b)) <= 8;
    };
    int wrong_cut = 0, wrong_colour = 0;
    std::string first;
    for (int sy = 0; sy < height; ++sy) {
      for (int sx = 0; sx < width; ++sx) {
        const int x = WindowPixel(sx), y = WindowPixel(sy);
        const QRgb want = one.pixel(x, y) & 0xFFFFFF;
        const QRgb got = shown[static_cast<size_t>(sy) * width + sx];
        bool flat = true;
        for (int ny = std::max(0, y - 1); ny <= std::min(203, y + 1); ++ny) {
          for (int nx = std::max(0, x - 1); nx <= std::min(320, x + 1); ++nx) {
            flat = flat && (one.pixel(nx, ny) & 0xFFFFFF) == want;
          }
        }
        const bool bad_cut = (got == kGreen) != (want == kNavy);
        const bool bad_colour =
            !bad_cut && want != kNavy && flat && !pictures.contains({x, y}) && !near(got, want);
        wrong_cut += bad_cut;
        wrong_colour += bad_colour;
        if ((bad_cut || bad_colour) && first.empty()) {
          first = "screen " + std::to_string(sx) + "," + std::to_string(sy) + " (window " +
                  std::to_string(x) + "," + std::to_string(y) + ")";
        }
      }
    }
    EXPECT_EQ(wrong_cut, 0) << "pixels cut wrongly, the first at " << first;
    EXPECT_EQ(wrong_colour, 0) << "pixels of a wrong colour, the first at " << first;
  }

  QRgb Pixel(QPoint screen) const { return x_.Grab(screen.x(), screen.y(), 1, 1).at(0); }

  XDisplay x_;
  XWindowId window_id_ = 0;
  QPoint origin_;
};

TEST_P(Frame, TheWindowIsItsOneTimesDrawingScaled) {
  Run([&](qtview::FormWindow& window, Backdrop&) {
    EXPECT_EQ(window.size(), QSize(321, 204));  // in window pixels, at every scale
    const auto [width, height] = x_.Size(window_id_);
    EXPECT_EQ(width, std::lround(321 * Scale()));
    EXPECT_EQ(height, std::lround(204 * Scale()));
    // Centred on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(origin_.x() + width / 2.0, screen.width() * Scale() / 2, 2 * Scale());
    EXPECT_NEAR(origin_.y() + height / 2.0, screen.height() * Scale() / 2, 2 * Scale());

    struct Point {
      const char* what;
      QPoint at;
      QRgb colour;
    };
    const Point points[] = {
        {"a punched hole's centre", {37, 16}, kGreen},
        {"the last hole", {37, 184}, kGreen},
        {"between frame and card", {25, 100}, kGreen},
        {"inside the frame at dx 21", {21, 100}, kGreen},
        {"the title strip's rounded corner", {0, 0}, kGreen},
        {"the corner's last pixel", {0, 9}, kGreen},
        {"beside the corner's last pixel", {1, 9}, 0},
        {"the frame's top at dx 21", {21, 0}, kBlack},
        {"the frame's bottom at dx 21", {21, 203}, kBlack},
        {"the frame's top", {150, 0}, kBlack},
        {"the frame's right side", {320, 100}, kBlack},
        {"the card's outline", {30, 100}, kBlack},
        {"the card", {307, 100}, kSilver},
        {"a hole's outline", {33, 12}, kBlack},
    };
    for (const Point& p : points) {
      if (p.colour) {
        EXPECT_EQ(Pixel(Screen(p.at)), p.colour) << p.what;
      } else {
        EXPECT_NE(Pixel(Screen(p.at)), kGreen) << p.what;
      }
    }
    // The title strip: grey, light at the top and dark at the bottom.
    const QRgb top = Pixel(Screen({3, 40})), bottom = Pixel(Screen({3, 190}));
    EXPECT_EQ(qRed(top), qBlue(top));
    EXPECT_GT(qGray(top), qGray(bottom) + 100);

    ExpectTheOneTimesDrawingScaled(window);
  });
}

TEST_P(Frame, PressesOnCutAwayPixelsReachTheWindowBehind) {
  Run([&](qtview::FormWindow&, Backdrop& backdrop) {
    for (QPoint at : {QPoint(37, 16), QPoint(25, 100), QPoint(0, 0)}) {
      const int before = backdrop.presses;
      Click(Screen(at));
      EXPECT_TRUE(QTest::qWaitFor([&] { return backdrop.presses == before + 1; }, 3000))
          << at.x() << "," << at.y();
    }
    const int before = backdrop.presses;
    Click(Screen({307, 100}));  // the card is ours
    EXPECT_EQ(backdrop.presses, before);
  });
}

TEST_P(Frame, TheLeftStripDragsTheWindow) {
  Run([&](qtview::FormWindow& window, Backdrop&) {
    const QPoint start = origin_;
    const QPoint grip = Screen({5, 100});
    MoveMouse(grip);
    Button(true);
    for (int step = 1; step <= 5; ++step) MoveMouse(grip + QPoint(12 * step, 6 * step));
    Button(false);
    // The window follows the mouse in screen pixels; at a fractional scale
    // Qt places it on a whole window pixel, up to a screen pixel away.
    const int slack = Scale() == std::floor(Scale()) ? 0 : 1;
    const auto moved_by = [&](QPoint d) {
      UpdateOrigin();
      const QPoint off = origin_ - start - d;
      return std::abs(off.x()) <= slack && std::abs(off.y()) <= slack;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return moved_by({60, 30});
        },
        3000))
        << "now at " << origin_.x() - start.x() << "," << origin_.y() - start.y();
    EXPECT_EQ(Form1->Bounds.left, window.pos().x());
    EXPECT_EQ(Form1->Bounds.top, window.pos().y());
    // A press right of the strip is an ordinary client press: no move.
    const QPoint moved = origin_;
    MoveMouse(Screen({23, 100}));
    Button(true);
    MoveMouse(Screen({63, 120}));
    Button(false);
    UpdateOrigin();
    EXPECT_EQ(origin_, moved);
  });
}

TEST_P(Frame, ThePointer) {
  Run([&](qtview::FormWindow& window, Backdrop&) {
    QWidget* strip = window.WidgetFor("Image1");
    MoveMouse(Screen({5, 100}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip->cursor().shape() == Qt::ArrowCursor; }, 3000));
    MoveMouse(Screen({16, 12}));  // in the close-box square, beside the box
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip->cursor().shape() == Qt::BitmapCursor; }, 3000));
    QWidget* frame = window.WidgetFor("Shape1");
    MoveMouse(Screen({21, 0}));  // the strip's last column, on the frame
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->cursor().shape() == Qt::ArrowCursor; }, 3000))
        << "dx 21 drags";
    MoveMouse(Screen({22, 0}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->cursor().shape() == Qt::BitmapCursor; }, 3000))
        << "dx 22 is the client's";
    EXPECT_EQ(window.WidgetFor("Image2")->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(window.WidgetFor("Edit1")->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(window.WidgetFor("SpeedButton1")->cursor().shape(), Qt::BitmapCursor);
  });
}

TEST_P(Frame, TheSuccessPanelShieldsTheTiles) {
  Run([&](qtview::FormWindow& window, Backdrop&) {
    const vcl::AnsiString found = Anagrams(Form1->M1->Lines, DealtLetters(*Form1));
    for (char letter : found.substr(0, found.find(';'))) PressLetter(*Form1, letter);
    ASSERT_TRUE(Form1->FindControl("Panel6")->Visible());
    QTest::qWait(100);
    const auto word = Form1->s1->Caption();
    for (int n : {1, 9, 17}) {
      QWidget* w = window.WidgetFor("SpeedButton" + std::to_string(n));
      Click(Screen(w->mapTo(&window, w->rect().center())));
    }
    // Del lies under the panel too: the word is whole.
    EXPECT_EQ(Form1->s1->Caption(), word);
  });
}

// A press that began on a control ends there, wherever the mouse is let go:
// over the drag strip too.
TEST_P(Frame, AReleaseOverTheStripEndsThePressItBelongsTo) {
  Run([&](qtview::FormWindow& window, Backdrop&) {
    const auto centre = [&](const char* name) {
      QWidget* w = window.WidgetFor(name);
      return Screen(w->mapTo(&window, w->rect().center()));
    };
    Form1->NextClick(Form1->Next);  // page 1, so that Back has somewhere to go
    QTest::qWait(100);
    MoveMouse(centre("Back"));
    Button(true);
    EXPECT_EQ(Form1->Back->Picture(), Form1->Image7->Picture());
    MoveMouse(Screen({5, 100}));
    Button(false);
    EXPECT_EQ(Form1->Back->Picture(), Form1->Image4->Picture()) << "still drawn pressed";
    EXPECT_EQ(Form1->Tag, 1);

    auto* tile = static_cast<QAbstractButton*>(window.WidgetFor("SpeedButton1"));
    MoveMouse(centre("SpeedButton1"));
    Button(true);
    EXPECT_TRUE(tile->isDown());
    MoveMouse(Screen({5, 100}));
    Button(false);
    EXPECT_FALSE(tile->isDown());
    EXPECT_EQ(Form1->s1->Caption(), "");
    EXPECT_EQ(Tile(*Form1, 1).Tag, 0);
    // The window did not move: the press was not the strip's.
    const QPoint before = origin_;
    UpdateOrigin();
    EXPECT_EQ(origin_, before);
  });
}

// "x1_5" for a scale of 1.5.
std::string ScaleName(const ::testing::TestParamInfo<double>& scale) {
  std::string name = std::to_string(scale.param);
  name = name.substr(0, name.find_last_not_of('0') + 1);
  if (name.back() == '.') name.pop_back();
  for (char& c : name) c = c == '.' ? '_' : c;
  return "x" + name;
}

INSTANTIATE_TEST_SUITE_P(Scales, Frame, ::testing::Values(1.0, 1.5, 2.0), ScaleName);

// Only the pixels: the window at every scale a player may have.
class FrameLooks : public Frame {};

TEST_P(FrameLooks, TheWindowIsItsOneTimesDrawingScaled) {
  Run([&](qtview::FormWindow& window, Backdrop&) { ExpectTheOneTimesDrawingScaled(window); });
}

INSTANTIATE_TEST_SUITE_P(Scales, FrameLooks, ::testing::Values(1.25, 1.75, 3.0), ScaleName);

// The scale Qt takes from the screen's resolution (Xft.dpi 144 and 192, as a
// desktop set to 150 % and 200 % writes it) works the same way.
class FrameAtDpi : public Frame {
 protected:
  ScreenScale::Source Source() const override { return ScreenScale::kDpi; }
};

TEST_P(FrameAtDpi, TheWindowIsItsOneTimesDrawingScaled) {
  Run([&](qtview::FormWindow& window, Backdrop&) { ExpectTheOneTimesDrawingScaled(window); });
}

INSTANTIATE_TEST_SUITE_P(Scales, FrameAtDpi, ::testing::Values(1.5, 2.0), ScaleName);

// At 2x the title strip is drawn at the screen's resolution: its text has
// edges finer than the 2 x 2 blocks of a 1x picture blown up.
TEST(FrameSharpness, TheTitleTextIsDrawnAtTwiceTheResolution) {
  XDisplay x;
  if (!std::getenv("DISPLAY") || !x.Open()) VELMOR_MISSING() << "no X display";
  ScreenScale scale(2);
  RunHooks hooks;
  hooks.check = [&](qtview::FormWindow& window) {
    const auto [left, top] = x.Position(window.winId());
    // The text runs up the strip's lower half.
    const auto pixels = x.Grab(left, top + 2 * 100, 2 * 21, 2 * 100);
    int blocks = 0, mixed = 0;
    for (int by = 0; by < 100; ++by) {
      for (int bx = 0; bx < 21; ++bx) {
        const auto at = [&](int dx, int dy) {
          return pixels[static_cast<size_t>(2 * by + dy) * 42 + 2 * bx + dx];
        };
        ++blocks;
        // The gradient runs down the strip, so only the text can make a
        // block's left and right halves differ.
        mixed += at(0, 0) != at(1, 0) || at(0, 1) != at(1, 1);
      }
    }
    EXPECT_GT(mixed, 50) << mixed << " of " << blocks << " blocks differ left to right";
  };
  EXPECT_TRUE(RunMainForm(hooks));
}

}  // namespace
}  // namespace velmor::testing
