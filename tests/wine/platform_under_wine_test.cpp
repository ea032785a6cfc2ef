// The Win32 platform's entry for a host that owns the event loop, under
// Wine: Start shows the game's window and returns, and the caller's loop
// then hands the form its messages (tests/wine/programs/start_returns.cpp).

#include <thread>

#include "tests/wine/WineSession.h"

namespace velmor::testing {
namespace {

using namespace std::chrono_literals;

TEST_F(UnderWine, StartShowsTheWindowAndReturnsThenTheCallersLoopHandsOverItsMessages) {
  auto program = Session().Start(WineSession::WindowsProgram("start_returns.exe"), {},
                                 Session().NewFolder("start"));
  ASSERT_NE(program, nullptr);
  const auto shown = program->ReadLine(60s);
  ASSERT_TRUE(shown.has_value()) << "start_returns said nothing; its standard error:\n"
                                 << program->Errors();
  EXPECT_EQ(*shown, "shown 1");
  // The program handles no message while it waits for its input to end, and
  // its window is on the screen all the same.
  std::optional<XWindowId> window;
  for (int waited = 0; waited < 100 && !window; ++waited) {
    window = screen_->FindWindow(kTitle, "start_returns.exe");
    if (!window) std::this_thread::sleep_for(50ms);
  }
  EXPECT_TRUE(window.has_value()) << "no window titled " << kTitle << " on the screen";

  // Page Down and a close request, queued: they reach the form only through
  // the caller's loop.
  program->CloseInput();
  EXPECT_EQ(program->ReadLine(30s), "queued 0 0");
  EXPECT_EQ(program->ReadLine(30s), "handled 1 1");
  EXPECT_EQ(program->WaitForExit(30s), 0) << program->Errors();
}

}  // namespace
}  // namespace velmor::testing
