// The board's first frame, drawn from the records without a widget, against
// the window's own widgets drawing the same board.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "game/proc.h"
#include "qtview/FirstFrame.h"
#include "qtview/FormWindow.h"
#include "qtview/WindowShape.h"
#include "tests/support/QtApplication.h"
#include "tests/support/TestSupport.h"
#include "ui/PaintWalk.h"

namespace velmor::testing {
namespace {

// Where two pictures differ, for the failure's message.
std::string Differences(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  QRect where;
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      where |= QRect(x, y, 1, 1);
      ++count;
    }
  }
  return std::to_string(count) + " pixels differ, within (" + std::to_string(where.left()) + ", " +
         std::to_string(where.top()) + ") to (" + std::to_string(where.right()) + ", " +
         std::to_string(where.bottom()) + ")";
}

// A screen of the ratio asked for: Qt scales every window of the process by
// the factor it finds when the application is made, and ctest runs each
// test in a process of its own.
class FirstFrameAtRatio : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    if (!qApp) qputenv("QT_SCALE_FACTOR", QByteArray::number(GetParam()));
    EnsureQtApplication();
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != GetParam()) {
      GTEST_SKIP() << "needs a process of its own, as ctest runs it";
    }
  }
};

// The boards a player meets: as dealt, with letters taken, and the next page.
const std::vector<std::pair<const char*, std::function<void(TForm1&)>>> kBoards{
    {"dealt", [](TForm1&) {}},
    {"two letters taken",
     [](TForm1& form) {
       for (int n : {1, 2}) Tile(form, n).OnClick(&Tile(form, n));
     }},
    {"the rules' page", [](TForm1& form) { form.Next->OnClick(form.Next); }},
};

TEST_P(FirstFrameAtRatio, IsThePictureTheControlsDraw) {
  const qreal ratio = GetParam();
  for (const auto& [name, play] : kBoards) {
    SCOPED_TRACE(name);
    auto form = MakeForm();
    play(*form);
    ASSERT_TRUE(ui::PaintFormShowsAll(*form));
    // The offscreen platform cuts nothing out of a window.
    const QImage frame = qtview::DrawFirstFrame(*form, ratio, QRegion());
    qtview::FormWindow window(*form);
    window.show();
    const QImage widgets = window.grab().toImage();
    ASSERT_EQ(widgets.devicePixelRatio(), ratio);
    EXPECT_TRUE(frame.convertToFormat(widgets.format()) == widgets) << Differences(frame, widgets);
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, FirstFrameAtRatio, ::testing::Values(1.0, 1.25, 1.5, 2.0, 3.0),
                         [](const ::testing::TestParamInfo<double>& ratio) {
                           return "percent" + std::to_string(std::lround(ratio.param * 100));
                         });

// A window given a first frame, here a picture no control would draw, so
// that what shows it can be told from what the controls draw.
class WindowWithFirstFrame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureQtApplication(); }

  void SetUp() override {
    form_ = MakeForm();
    Open(SolidFrame(qApp->devicePixelRatio()));
  }

  void Open(QImage frame) {
    window_.reset();
    window_ = std::make_unique<qtview::FormWindow>(*form_, [this, frame] {
      ++frames_taken_;
      caption_when_taken_ = form_->s1->Caption();
      return frame;
    });
  }
  void ShowAndPaint() {
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    QCoreApplication::processEvents();  // the controls are made after the first paint
  }

  QImage SolidFrame(qreal ratio) const {
    QImage frame((QSizeF(form_->Bounds.width, form_->Bounds.height) * ratio).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    frame.fill(QColor(0x12, 0x34, 0x56));
    return frame;
  }
  QImage Shown() const { return window_->grab().toImage(); }
  // How many of the window's pixels show the frame's colour.
  int FramePixelsShown() const {
    const QImage shown = Shown().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) count += shown.pixel(x, y) == qRgb(0x12, 0x34, 0x56);
    }
    return count;
  }
  QImage Drawn() const {
    return qtview::DrawFirstFrame(*form_, window_->devicePixelRatioF(), QRegion())
        .convertToFormat(Shown().format());
  }

  std::unique_ptr<TForm1> form_;
  std::unique_ptr<qtview::FormWindow> window_;
  int frames_taken_ = 0;
  vcl::AnsiString caption_when_taken_ = "not taken";
};

TEST_F(WindowWithFirstFrame, ShowsItUntilAControlLooksDifferent) {
  ShowAndPaint();
  EXPECT_EQ(frames_taken_, 1);
  ASSERT_NE(window_->WidgetFor("SpeedButton1"), nullptr);
  EXPECT_TRUE(Shown() ==
              SolidFrame(window_->devicePixelRatioF()).convertToFormat(Shown().format()));
  // A tile pressed, as a screen reader's action presses it, with no mouse or
  // key: its records change, and every control draws itself again.
  Tile(*form_, 1).OnClick(&Tile(*form_, 1));
  EXPECT_NE(form_->s1->Caption(), "");
  EXPECT_TRUE(Shown() == Drawn()) << Differences(Shown(), Drawn());
}

TEST_F(WindowWithFirstFrame, KeysTheMouseOverATileAndTheDesktopsFontEndIt) {
  const std::vector<std::pair<const char*, std::function<void(QWidget&)>>> ends{
      {"a key", [](QWidget& window) { QTest::keyClick(&window, Qt::Key_Tab); }},
      {"the mouse over a tile",
       [](QWidget& window) {
         QWidget* tile = static_cast<qtview::FormWindow&>(window).WidgetFor("SpeedButton1");
         QTest::mouseMove(tile, QPoint(5, 5));
       }},
      // Last: it is the whole program's font from then on.
      {"the desktop's font",
       [](QWidget&) {
         QFont font = QApplication::font();
         font.setPointSize(font.pointSize() + 3);
         QApplication::setFont(font);
       }},
  };
  for (const auto& [name, end] : ends) {
    SCOPED_TRACE(name);
    Open(SolidFrame(qApp->devicePixelRatio()));
    ShowAndPaint();
    ASSERT_GT(FramePixelsShown(), 0);
    end(*window_);
    // The tile's look changed (a focus mark, a frame), and every control
    // draws itself.
    EXPECT_EQ(FramePixelsShown(), 0);
  }
}

TEST_F(WindowWithFirstFrame, DrawnForAnotherRatioTheWindowDrawsTheBoardItself) {
  Open(SolidFrame(qApp->devicePixelRatio() * 2));
  ShowAndPaint();
  EXPECT_TRUE(Shown() == Drawn()) << Differences(Shown(), Drawn());
}

// The frame is drawn from the records on a thread of its own: what the
// player does first waits for it.
TEST_F(WindowWithFirstFrame, IsTakenBeforeAnythingDoneChangesARecord) {
  EXPECT_EQ(frames_taken_, 0);
  const vcl::TControl& first = Tile(*form_, 1);
  const QPoint tile(first.Parent()->Bounds.left + first.Bounds.left + 5,
                    first.Parent()->Bounds.top + first.Bounds.top + 5);
  QTest::mouseClick(window_.get(), Qt::LeftButton, {}, tile);
  EXPECT_NE(form_->s1->Caption(), "") << "the click did not reach the tile";
  EXPECT_EQ(frames_taken_, 1);
  EXPECT_EQ(caption_when_taken_, "");
}

}  // namespace
}  // namespace velmor::testing
