// The shaped, borderless window on a real X server, driven by real input
// (XTEST): what shows through, what takes the clicks, how it drags, and
// which pointer shows where.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "game/Anagrams.h"
#include "game/proc.h"
#include "qtview/FormWindow.h"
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

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") || !x_.CanFakeInput()) GTEST_SKIP() << "no X display with XTEST";
  }

  // Runs `check` with the window shown over a green backdrop that fills
  // the screen.
  void Run(const std::function<void(qtview::FormWindow&, Backdrop&)>& check) {
    std::unique_ptr<Backdrop> backdrop;
    RunHooks hooks;
    hooks.before_form = [&] {
      backdrop = std::make_unique<Backdrop>();
      backdrop->setGeometry(QGuiApplication::primaryScreen()->geometry());
      backdrop->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(backdrop.get()));
    };
    hooks.check = [&](qtview::FormWindow& window) { check(window, *backdrop); };
    hooks.after_run = [&] { backdrop.reset(); };  // before the application goes
    EXPECT_TRUE(RunMainForm(hooks));
  }

  // Real input, then time for the X server and Qt to deliver it.
  void Click(QPoint at) {
    x_.Click(at.x(), at.y());
    QTest::qWait(150);
  }
  void MoveMouse(QPoint at) {
    x_.MoveMouse(at.x(), at.y());
    QTest::qWait(100);
  }

  static QRgb Pixel(QPoint at) {
    return QGuiApplication::primaryScreen()
               ->grabWindow(0, at.x(), at.y(), 1, 1)
               .toImage()
               .pixel(0, 0) |
           0xFF000000u;
  }

  XDisplay x_;
};

constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kSilver = 0xFFC0C0C0;

TEST_F(Frame, NavyIsCutAwayAndTheRestShows) {
  Run([&](qtview::FormWindow& window, Backdrop&) {
    const QPoint o = window.pos();
    EXPECT_EQ(window.size(), QSize(321, 204));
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
        {"the frame's top at dx 21", {21, 0}, kBlack},
        {"the frame's bottom at dx 21", {21, 203}, kBlack},
        {"the frame's top", {150, 0}, kBlack},
        {"the frame's right side", {320, 100}, kBlack},
        {"the card's outline", {30, 100}, kBlack},
        {"the card", {307, 100}, kSilver},
        {"a hole's outline", {33, 12}, kBlack},
    };
    for (const Point& p : points) {
      EXPECT_EQ(Pixel(o + p.at), p.colour) << p.what;
    }
    // The title strip: grey, light at the top and dark at the bottom.
    const QRgb top = Pixel(o + QPoint(3, 40)), bottom = Pixel(o + QPoint(3, 190));
    EXPECT_EQ(qRed(top), qBlue(top));
    EXPECT_GT(qGray(top), qGray(bottom) + 100);
  });
}

TEST_F(Frame, PressesOnCutAwayPixelsReachTheWindowBehind) {
  Run([&](qtview::FormWindow& window, Backdrop& backdrop) {
    const QPoint o = window.pos();
    for (QPoint at : {QPoint(37, 16), QPoint(25, 100), QPoint(0, 0)}) {
      const int before = backdrop.presses;
      Click(o + at);
      EXPECT_TRUE(QTest::qWaitFor([&] { return backdrop.presses == before + 1; }, 3000))
          << at.x() << "," << at.y();
    }
    const int before = backdrop.presses;
    Click(o + QPoint(307, 100));  // the card is ours
    EXPECT_EQ(backdrop.presses, before);
  });
}

TEST_F(Frame, TheLeftStripDragsTheWindow) {
  Run([&](qtview::FormWindow& window, Backdrop&) {
    const QPoint start = window.pos();
    MoveMouse(start + QPoint(5, 100));
    x_.Button(1, true);
    QTest::qWait(100);
    for (int step = 1; step <= 5; ++step) MoveMouse(start + QPoint(5 + 10 * step, 100 + 6 * step));
    x_.Button(1, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.pos() == start + QPoint(50, 30); }, 3000))
        << "now at " << window.pos().x() << "," << window.pos().y();
    EXPECT_EQ(Form1->Bounds.left, window.pos().x());
    EXPECT_EQ(Form1->Bounds.top, window.pos().y());
    // A press right of the strip is an ordinary client press: no move.
    const QPoint moved = window.pos();
    MoveMouse(moved + QPoint(23, 100));
    x_.Button(1, true);
    MoveMouse(moved + QPoint(63, 120));
    x_.Button(1, false);
    QTest::qWait(150);
    EXPECT_EQ(window.pos(), moved);
  });
}

TEST_F(Frame, ThePointer) {
  Run([&](qtview::FormWindow& window, Backdrop&) {
    const QPoint o = window.pos();
    QWidget* strip = window.WidgetFor("Image1");
    MoveMouse(o + QPoint(5, 100));
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip->cursor().shape() == Qt::ArrowCursor; }, 3000));
    MoveMouse(o + QPoint(16, 12));  // in the close-box square, beside the box
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip->cursor().shape() == Qt::BitmapCursor; }, 3000));
    EXPECT_EQ(window.WidgetFor("Image2")->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(window.WidgetFor("Edit1")->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(window.WidgetFor("SpeedButton1")->cursor().shape(), Qt::BitmapCursor);
  });
}

TEST_F(Frame, TheSuccessPanelShieldsTheTiles) {
  Run([&](qtview::FormWindow& window, Backdrop&) {
    const vcl::AnsiString found = Anagrams(Form1->M1->Lines, DealtLetters(*Form1));
    for (char letter : found.substr(0, found.find(';'))) PressLetter(*Form1, letter);
    ASSERT_TRUE(Form1->FindControl("Panel6")->Visible());
    QTest::qWait(100);
    const auto word = Form1->s1->Caption();
    for (int n : {1, 9, 17}) {
      QWidget* w = window.WidgetFor("SpeedButton" + std::to_string(n));
      Click(w->mapToGlobal(w->rect().center()));
    }
    // Del lies under the panel too: the word is whole.
    EXPECT_EQ(Form1->s1->Caption(), word);
  });
}

}  // namespace
}  // namespace velmor::testing
