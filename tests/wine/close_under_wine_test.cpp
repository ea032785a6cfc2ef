// Each way of ending velmor.exe under Wine ends the process with status 0:
// the close box, «Выход» on the game menu, and a close request from the
// window system (WM_DELETE_WINDOW, which Wine turns into WM_CLOSE).

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/wine/Probe.h"
#include "tests/wine/WineSession.h"

namespace velmor::testing {
namespace {

using namespace std::chrono_literals;

struct Way {
  const char* name;
  const char* control;  // the record clicked; none for the close request
};

class ClosingUnderWine : public UnderWine, public ::testing::WithParamInterface<Way> {};

TEST_P(ClosingUnderWine, EndsTheProgram) {
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  if (GetParam().control) {
    Probe probe(Session(), folder_);
    const auto controls = probe.List();
    ASSERT_TRUE(controls.has_value()) << probe.Error();
    const ProbedControl& c = controls->at(GetParam().control);
    ASSERT_FALSE(c.Invisible() || c.Unavailable()) << GetParam().control;
    x_->Click(c.CentreX(), c.CentreY());
  } else {
    x_->RequestClose(window_);
  }
  const auto status = game_->WaitForExit(20s);
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingUnderWine,
                         ::testing::Values(Way{"CloseBox", "Image2"},
                                           Way{"ExitButton", "SpeedButton19"},
                                           Way{"CloseRequest", nullptr}),
                         [](const auto& way) { return std::string(way.param.name); });

}  // namespace
}  // namespace velmor::testing
