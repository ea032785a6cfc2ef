// A game of velmor.exe under Wine, played with real clicks (XTEST) at the
// tiles that Active Accessibility reports, and checked the same way after
// each step: the word grows, a pressed tile is used up, Del gives the last
// letter back, and a word of the list shows the success panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/wine/Probe.h"
#include "tests/wine/WineSession.h"
#include "tests/wine/WordsOfTheDeal.h"

namespace velmor::testing {
namespace {

using namespace std::chrono_literals;
using Controls = std::map<std::string, ProbedControl>;

class PlayUnderWine : public UnderWine {
 protected:
  Controls List() {
    auto controls = probe_->List();
    EXPECT_TRUE(controls.has_value()) << probe_->Error();
    return controls.value_or(Controls{});
  }
  void ClickOn(const ProbedControl& c) {
    x_->Click(c.CentreX(), c.CentreY());
    std::this_thread::sleep_for(150ms);
  }
  std::unique_ptr<Probe> probe_;
};

TEST_F(PlayUnderWine, TilesMakeAWordDelTakesTheLastLetterBackAndAWordOfTheListWins) {
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  probe_ = std::make_unique<Probe>(Session(), folder_);

  // The dealt tiles, and a word of the list they make: a deal of a word
  // longer than the sixteen tiles makes none, and then another is dealt.
  Controls controls;
  std::vector<int> dealt;
  std::string word;
  for (int deal = 0; deal < 5 && word.empty(); ++deal) {
    if (deal > 0) ClickOn(controls.at("SpeedButton18"));  // «Новая игра»
    controls = List();
    ASSERT_FALSE(controls.empty());
    dealt.clear();
    std::vector<std::string> letters;
    for (int n = 1; n <= 16; ++n) {
      const ProbedControl& tile = controls.at(Tile(n));
      if (tile.Invisible()) continue;
      EXPECT_FALSE(tile.Unavailable()) << Tile(n) << " is dealt, and not pressed yet";
      dealt.push_back(n);
      letters.push_back(tile.name);
    }
    ASSERT_FALSE(dealt.empty());
    word = WordOf(letters);
  }
  ASSERT_FALSE(word.empty()) << "no deal of a word that the tiles can make";
  EXPECT_EQ(controls.at("s1").name, "");
  EXPECT_TRUE(controls.at("SpeedButton17").Unavailable()) << "Del with nothing to take back";
  EXPECT_TRUE(controls.at("Panel6").Invisible());

  // The tile for each letter of the word, in order.
  std::vector<int> order;
  for (const std::string& letter : Characters(word)) {
    for (int n : dealt) {
      if (controls.at(Tile(n)).name == letter &&
          std::find(order.begin(), order.end(), n) == order.end()) {
        order.push_back(n);
        break;
      }
    }
  }
  ASSERT_EQ(order.size(), dealt.size());
  const std::vector<std::string> letters = Characters(word);
  const auto Prefix = [&](size_t count) {
    std::string prefix;
    for (size_t i = 0; i < count; ++i) prefix += letters[i];
    return prefix;
  };

  // The first two letters; then Del takes the second back.
  const size_t start = std::min<size_t>(2, order.size());
  for (size_t i = 0; i < start; ++i) {
    ClickOn(controls.at(Tile(order[i])));
    controls = List();
    ASSERT_FALSE(controls.empty());
    EXPECT_EQ(controls.at("s1").name, Prefix(i + 1));
    EXPECT_TRUE(controls.at(Tile(order[i])).Unavailable()) << "a pressed tile is used up";
    EXPECT_FALSE(controls.at("SpeedButton17").Unavailable());
  }
  ClickOn(controls.at("SpeedButton17"));
  controls = List();
  ASSERT_FALSE(controls.empty());
  EXPECT_EQ(controls.at("s1").name, Prefix(start - 1));
  EXPECT_FALSE(controls.at(Tile(order[start - 1])).Unavailable()) << "Del gives the tile back";
  EXPECT_EQ(controls.at("SpeedButton17").Unavailable(), start == 1);

  // The rest of the word, from the letter Del took back.
  for (size_t i = start - 1; i < order.size(); ++i) {
    ClickOn(controls.at(Tile(order[i])));
    controls = List();
    ASSERT_FALSE(controls.empty());
    EXPECT_EQ(controls.at("s1").name, Prefix(i + 1));
    EXPECT_TRUE(controls.at(Tile(order[i])).Unavailable());
    EXPECT_EQ(controls.at("Panel6").Invisible(), i + 1 < order.size())
        << "the success panel after " << i + 1 << " of " << order.size() << " letters";
  }
  EXPECT_EQ(controls.at("Panel6").name, "ПРАВИЛЬНО!!!");
  EXPECT_FALSE(game_->WaitForExit(0ms).has_value());
}

}  // namespace
}  // namespace velmor::testing
