// Which part of the window lies under the mouse (WM_NCHITTEST): the strip on
// the left drags the window, except for the square around the close box.

#include <gtest/gtest.h>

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
