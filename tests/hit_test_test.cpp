// Which part of the window lies under the mouse (WM_NCHITTEST): the strip on
// the left drags the window, except for the square around the close box.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "tests/support/TestSupport.h"
#include "vcl/Messages.h"

namespace velmor::testing {
namespace {

int64_t HitTest(TForm1& form, int x, int y) {
  vcl::TMessage message{vcl::WM_NCHITTEST, vcl::MakeLParam(x, y), -1};
  form.Dispatch(message);
  return message.Result;
}

struct HitCase {
  int dx, dy;
  int64_t code;
};

const HitCase kCases[] = {
    {0, 0, vcl::HTCAPTION},    {0, 203, vcl::HTCAPTION},   {21, 100, vcl::HTCAPTION},
    {22, 100, vcl::HTCLIENT},  {5, 8, vcl::HTCAPTION},     {6, 7, vcl::HTCAPTION},
    {6, 8, vcl::HTCLIENT},     {16, 18, vcl::HTCLIENT},    {11, 13, vcl::HTCLIENT},
    {17, 12, vcl::HTCAPTION},  {11, 19, vcl::HTCAPTION},   {320, 203, vcl::HTCLIENT},
    {-1, 100, vcl::HTNOWHERE}, {321, 100, vcl::HTNOWHERE}, {10, -1, vcl::HTNOWHERE},
    {10, 204, vcl::HTNOWHERE},
};

TEST(HitTest, StripAndCloseBoxSquare) {
  const auto form = MakeForm();
  // Wherever the window stands, the screen's negative coordinates included.
  for (const auto& [left, top] : {std::pair{0, 0}, std::pair{479, 410}, std::pair{-300, -50}}) {
    form->Bounds.left = left;
    form->Bounds.top = top;
    for (const HitCase& c : kCases) {
      EXPECT_EQ(HitTest(*form, left + c.dx, top + c.dy), c.code)
          << "dx " << c.dx << " dy " << c.dy << " window at " << left << "," << top;
    }
  }
}

// The form reader takes any int for Left, Top, Width and Height, and the
// point a message carries is 16 bits a half: every such pair answers as the
// exact difference would, with no overflow. Where a difference wrapped round
// 32 bits would land inside the window, the row says so.
struct ExtremeCase {
  const char* what;
  int left, top, width, height;
  int x, y;
  int64_t code;
};

constexpr int kMin = INT_MIN, kMax = INT_MAX, kPointMin = INT16_MIN, kPointMax = INT16_MAX;

const ExtremeCase kExtremeCases[] = {
    {"Left INT_MIN", kMin, 0, 321, 204, 5, 5, vcl::HTNOWHERE},
    {"Left INT_MAX", kMax, 0, 321, 204, kPointMin, 5, vcl::HTNOWHERE},
    {"Top INT_MIN", 0, kMin, 321, 204, 5, 5, vcl::HTNOWHERE},
    {"Top INT_MAX", 0, kMax, 321, 204, 5, kPointMin, vcl::HTNOWHERE},
    {"Left and Top INT_MIN, the widest and tallest window", kMin, kMin, kMax, kMax, kPointMin,
     kPointMin, vcl::HTCLIENT},
    {"Left INT_MIN, the widest window, its last column", kMin, 0, kMax, 204, -2, 5, vcl::HTCLIENT},
    {"Left INT_MIN, the widest window, just past its last column", kMin, 0, kMax, 204, -1, 5,
     vcl::HTNOWHERE},
    {"Left INT_MIN, the widest window, the point past its right edge", kMin, 0, kMax, 204,
     kPointMax, 5, vcl::HTNOWHERE},
    {"Left INT_MAX, the widest window: wrapped, inside", kMax, 0, kMax, 204, kPointMin, 5,
     vcl::HTNOWHERE},
    {"Top INT_MIN, the tallest window, on the strip", 0, kMin, 321, kMax, 5, kPointMin,
     vcl::HTCAPTION},
    {"Top INT_MIN, the tallest window, on the strip below the close box", 0, kMin, 321, kMax, 11,
     kPointMin, vcl::HTCAPTION},
    {"Top INT_MAX, the tallest window: wrapped, on the strip", 0, kMax, 321, kMax, 5, kPointMin,
     vcl::HTNOWHERE},
    {"Left INT_MAX and Top INT_MIN", kMax, kMin, 321, 204, kPointMax, kPointMax, vcl::HTNOWHERE},
    {"Left INT_MIN and Top INT_MAX", kMin, kMax, kMax, kMax, 5, kPointMax, vcl::HTNOWHERE},
    {"the window's corner at the lowest point", kPointMin, kPointMin, 321, 204, kPointMin,
     kPointMin, vcl::HTCAPTION},
    {"the window's far corner at the highest point", kPointMax - 320, kPointMax - 203, 321, 204,
     kPointMax, kPointMax, vcl::HTCLIENT},
};

TEST(HitTest, ExtremePositionsAnswerWithoutOverflow) {
  const auto form = MakeForm();
  for (const ExtremeCase& c : kExtremeCases) {
    form->Bounds = {c.left, c.top, c.width, c.height};
    EXPECT_EQ(HitTest(*form, c.x, c.y), c.code) << c.what;
  }
}

TEST(HitTest, PositionTravelsAsSigned16BitHalves) {
  for (const auto& [x, y] :
       {std::pair{0, 0}, std::pair{-1, -1}, std::pair{32767, -32768}, std::pair{-300, 1200}}) {
    const int64_t lparam = vcl::MakeLParam(x, y);
    EXPECT_EQ(vcl::XFromLParam(lparam), x);
    EXPECT_EQ(vcl::YFromLParam(lparam), y);
  }
}

}  // namespace
}  // namespace velmor::testing
