// The player's word file under Wine: a velmor.dic that another Windows
// program holds open for writing (still saving it) is passed over without a
// word, and the next start, once it is closed, reads it.
//
// Whether the file was read shows in the anagram finder: it lists every
// entry as long as the letters typed that holds as many of each Russian
// capital as they do. Fifteen Latin letters hold none, and every built-in
// word of fifteen characters is Russian: so they list the file's one entry,
// a Latin word of that length, or nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tests/wine/Probe.h"
#include "tests/wine/WineSession.h"

namespace velmor::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kEntry = "VELMORTESTWORDX";
constexpr const char* kTyped = "qqqqqqqqqqqqqqq";  // the box takes them as capitals

class WordFileUnderWine : public UnderWine {
 protected:
  // Goes to the finder's page, types the letters into its box, presses
  // «Ввести» and gives the answer box's text.
  std::string FinderAnswer() {
    Probe probe(Session(), folder_);
    auto controls = probe.List();
    EXPECT_TRUE(controls.has_value()) << probe.Error();
    if (!controls) return "(no answer)";
    const auto click = [&](const char* name) {
      const ProbedControl& c = controls->at(name);
      x_->Click(c.CentreX(), c.CentreY());
      std::this_thread::sleep_for(200ms);
    };
    click("Next");  // the rules
    // A second press within the double-click time would be the second
    // half of a double click, which an arrow does not take as a click.
    std::this_thread::sleep_for(600ms);
    click("Next");  // the finder
    click("Edit1");
    x_->TypeKeys(kTyped);
    std::this_thread::sleep_for(300ms);
    controls = probe.List();
    EXPECT_TRUE(controls.has_value()) << probe.Error();
    if (!controls) return "(no answer)";
    EXPECT_FALSE(controls->at("Edit1").Invisible()) << "the finder's page is not showing";
    EXPECT_EQ(controls->at("Edit1").value, "QQQQQQQQQQQQQQQ");
    click("SpeedButton20");  // «Ввести»
    controls = probe.List();
    EXPECT_TRUE(controls.has_value()) << probe.Error();
    return controls ? controls->at("Edit2").value : "(no answer)";
  }

  void Close() {
    x_->RequestClose(window_);
    EXPECT_EQ(game_->WaitForExit(20s), 0);
    EndGame();
  }
};

TEST_F(WordFileUnderWine, AFileHeldOpenForWritingIsPassedOverAndReadOnceClosed) {
  const std::string holder = WineSession::WindowsProgram("hold_open.exe");
  const std::string folder = Session().NewFolder("word-file");
  std::ofstream(folder + "/velmor.dic") << kEntry << "\r\n";

  auto held = Session().Start(holder, {"velmor.dic"}, folder);
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(held->ReadLine(30s), "open") << "hold_open did not open the file";
  StartGame(folder);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(FinderAnswer(), "") << "the file was read while held open for writing";
  Close();

  held->CloseInput();
  EXPECT_EQ(held->WaitForExit(20s), 0);
  StartGame(folder);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(FinderAnswer(), std::string(kEntry) + "; ") << "the file was not read once closed";
}

}  // namespace
}  // namespace velmor::testing
