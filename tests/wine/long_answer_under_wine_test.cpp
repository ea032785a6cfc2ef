// The finder's answer box under Wine shows the start of an answer of any
// length. Wine's edit box lays a line out in at most 255 runs of one script,
// and every word of an answer ("ABC; ") makes two: a longer answer, given
// whole, left the box empty. An answer of many words begins as a short one
// does, so the box shows the same pixels for both.
//
// The answers come from the player's word file: three Latin letters hold
// no Russian capital, and no built-in word of three characters is Latin, so
// typing "qqq" lists every three-letter Latin entry of the file.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/wine/Probe.h"
#include "tests/wine/WineSession.h"

namespace velmor::testing {
namespace {

using namespace std::chrono_literals;

struct Shown {
  std::vector<uint32_t> pixels;
  int ink = 0;  // pixels dark enough to be letters
};

class LongAnswerUnderWine : public UnderWine {
 protected:
  // A word file of `entries` distinct three-letter Latin words.
  std::string FolderWith(int entries) {
    const std::string folder = Session().NewFolder("long-answer-" + std::to_string(entries));
    std::ofstream file(folder + "/velmor.dic");
    for (int i = 0; i < entries; ++i) {
      file << static_cast<char>('A' + i / 676) << static_cast<char>('A' + i / 26 % 26)
           << static_cast<char>('A' + i % 26) << "\r\n";
    }
    return folder;
  }

  // Asks the finder for the file's words and gives the answer box's pixels
  // once letters show in it and stay, or as they are after ten seconds.
  Shown AnswerBox() {
    Probe probe(Session(), folder_);
    auto controls = probe.List();
    EXPECT_TRUE(controls.has_value()) << probe.Error();
    if (!controls) return {};
    const auto click = [&](const char* name) {
      const ProbedControl& c = controls->at(name);
      x_->Click(c.CentreX(), c.CentreY());
      std::this_thread::sleep_for(200ms);
    };
    click("Next");
    std::this_thread::sleep_for(600ms);  // not the second half of a double click
    click("Next");
    click("Edit1");
    x_->TypeKeys("qqq");
    std::this_thread::sleep_for(300ms);
    controls = probe.List();  // where the finder's page put the boxes
    EXPECT_TRUE(controls.has_value()) << probe.Error();
    if (!controls) return {};
    click("SpeedButton20");  // «Ввести»
    const ProbedControl& box = controls->at("Edit2");
    Shown shown;
    for (int tries = 0; tries < 50; ++tries) {
      std::this_thread::sleep_for(200ms);
      std::vector<uint32_t> pixels = x_->Grab(box.x, box.y, box.width, box.height);
      if (pixels.size() != static_cast<size_t>(box.width * box.height)) break;
      const bool settled = pixels == shown.pixels;
      shown.pixels = std::move(pixels);
      shown.ink = 0;
      // The box's frame is drawn in greys too: only its inside counts.
      for (int y = 3; y < box.height - 3; ++y) {
        for (int x = 3; x < box.width - 3; ++x) {
          const uint32_t p = shown.pixels[static_cast<size_t>(y * box.width + x)];
          if ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF) < 300) ++shown.ink;
        }
      }
      if (settled && shown.ink > 0) break;
    }
    x_->RequestClose(window_);
    EXPECT_EQ(game_->WaitForExit(20s), 0);
    EndGame();
    return shown;
  }
};

TEST_F(LongAnswerUnderWine, TheBoxShowsTheStartOfAnAnswerOfAnyLength) {
  // 100 words make 200 runs; 2000 make 10 000 characters; 17 576 make
  // 87 880, more than the box is given.
  StartGame(FolderWith(100));
  ASSERT_FALSE(HasFatalFailure());
  const Shown short_answer = AnswerBox();
  ASSERT_GT(short_answer.ink, 0) << "a short answer shows nothing";
  for (int entries : {2000, 26 * 26 * 26}) {
    StartGame(FolderWith(entries));
    ASSERT_FALSE(HasFatalFailure());
    const Shown long_answer = AnswerBox();
    EXPECT_GT(long_answer.ink, 0) << "an answer of " << entries << " words shows nothing";
    // Compared whole, not printed: thousands of pixels would say nothing.
    EXPECT_TRUE(long_answer.pixels == short_answer.pixels)
        << "an answer of " << entries << " words begins otherwise than one of 100";
  }
}

}  // namespace
}  // namespace velmor::testing
