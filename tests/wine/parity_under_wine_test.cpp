// The same input scripts played through both real windows, driven from
// outside with real input (XTEST): velmor.exe under Wine, and the Linux
// program on an X server of its own, where it is read through AT-SPI
// (atspi_probe.py). After every step both must show the same: the controls'
// states as each platform's reader tells them (shown, enabled, focused, the
// deal-free texts), what was announced, and the window's pixels outside the
// text. Each window deals its own letters, so what is spelled from them (the
// word so far, a tile's letter in an announcement) is checked against that
// window's own deal and compared as what it stands for.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/wine/ParityCompare.h"
#include "tests/wine/ParityKeys.h"
#include "tests/wine/ParitySides.h"
#include "tests/wine/Probe.h"
#include "tests/wine/WineSession.h"
#include "tests/wine/WordsOfTheDeal.h"

namespace velmor::testing {
namespace {

using namespace std::chrono_literals;

// What a step does, the same on both sides.
enum class Do {
  Click,        // a click at the middle of `target`, a record
  DoubleClick,  // two, at once
  Hold,         // the left button pressed over `target` and held
  ReleaseAt,    // the held button moved to (x, y) and let go
  Hover,        // the mouse over `target`
  Away,         // the mouse off the window
  ClickAt,      // a click at (x, y), form pixels
  Key,          // the key `target` (an X key name), with Shift or Ctrl if asked
  Letter,       // the Cyrillic letter of tile `target`, each window its own
  LatinLetter,  // the US key under that letter on a Russian keyboard
  Type,         // Cyrillic letters, `target` in UTF-8
  Reader,       // the reader's press of `target`
  Solve,        // clicks that spell a word of the list from the window's own deal
};

struct Step {
  const char* what;
  Do action;
  std::string target;
  bool shift = false, control = false;
  int x = 0, y = 0;
};

struct Script {
  const char* name;
  std::vector<Step> steps;
};

// A step each side takes alike but for the letters it deals.
void Take(Side& side, const Step& step, const Seen& before) {
  XDisplay& x = side.X();
  const auto letter = [&] {
    const auto it = before.controls.find(step.target);
    return it == before.controls.end() ? std::string() : it->second.name;
  };
  switch (step.action) {
    case Do::Click: {
      const auto [cx, cy] = side.Centre(step.target);
      x.Click(cx, cy);
      break;
    }
    case Do::DoubleClick: {
      const auto [cx, cy] = side.Centre(step.target);
      x.Click(cx, cy);
      x.Click(cx, cy);
      break;
    }
    case Do::Hold: {
      const auto [cx, cy] = side.Centre(step.target);
      x.MoveMouse(cx, cy);
      std::this_thread::sleep_for(100ms);
      x.Button(1, true);
      break;
    }
    case Do::ReleaseAt: {
      const auto [px, py] = side.At(step.x, step.y);
      x.MoveMouse(px, py);
      std::this_thread::sleep_for(150ms);
      x.Button(1, false);
      break;
    }
    case Do::Hover: {
      const auto [cx, cy] = side.Centre(step.target);
      x.MoveMouse(cx, cy);
      break;
    }
    case Do::Away:
      x.MoveMouse(kAway.first, kAway.second);
      break;
    case Do::ClickAt: {
      const auto [px, py] = side.At(step.x, step.y);
      x.Click(px, py);
      break;
    }
    case Do::Key:
      side.Keys().Press(step.target, step.shift, step.control);
      break;
    case Do::Letter:
      side.Keys().Cyrillic(letter());
      break;
    case Do::LatinLetter:
      side.Keys().Press(LatinKeyOf(letter()));
      break;
    case Do::Type:
      for (const std::string& c : Characters(step.target)) side.Keys().Cyrillic(c);
      break;
    case Do::Reader:
      side.ReaderPress(step.target);
      break;
    case Do::Solve: {
      std::vector<bool> used(before.dealt.size(), false);
      for (const std::string& c : Characters(WordOf(before.dealt))) {
        for (size_t i = 0; i < before.dealt.size(); ++i) {
          if (used[i] || before.dealt[i] != c) continue;
          used[i] = true;
          const auto [cx, cy] = side.Centre(Tile(static_cast<int>(i) + 1));
          x.Click(cx, cy);
          std::this_thread::sleep_for(250ms);
          break;
        }
      }
      // Off the board: the last tile of each window's word is another.
      x.MoveMouse(kAway.first, kAway.second);
      break;
    }
  }
}
Step Key(const char* what, const char* key, bool shift = false, bool control = false) {
  return Step{what, Do::Key, key, shift, control};
}

const Script kScripts[] = {
    {"Mouse",
     {
         {"the mouse over tile 1", Do::Hover, "SpeedButton1"},
         {"a click on tile 1", Do::Click, "SpeedButton1"},
         {"a click on the greyed tile 1", Do::Click, "SpeedButton1"},
         {"a double click on tile 2", Do::DoubleClick, "SpeedButton2"},
         {"a click on Del", Do::Click, "SpeedButton17"},
         {"tile 3 held down", Do::Hold, "SpeedButton3"},
         {"the mouse moved off tile 3 onto the word and let go", Do::ReleaseAt, "", false, false,
          150, 25},
         {"a click on Del", Do::Click, "SpeedButton17"},
         {"a click on the greyed Del", Do::Click, "SpeedButton17"},
         {"a click in a cut hole", Do::ClickAt, "", false, false, 37, 16},
         {"a click on the card", Do::ClickAt, "", false, false, 307, 100},
         {"a click on tile 3", Do::Click, "SpeedButton3"},
         {"the mouse off the window from the greyed tile", Do::Away, ""},
         Key("Backspace, tile 3 given back", "BackSpace"),
         {"the mouse over tile 3 again", Do::Hover, "SpeedButton3"},
         {"the mouse over tile 2", Do::Hover, "SpeedButton2"},
         {"the mouse back over tile 3", Do::Hover, "SpeedButton3"},
         {"the mouse off the window from tile 3", Do::Away, ""},
         {"a click on tile 3, the mouse left on it", Do::Click, "SpeedButton3"},
         Key("Backspace, tile 3 given back under the mouse", "BackSpace"),
         {"the mouse off the window", Do::Away, ""},
         Key("Tab to tile 1", "Tab"),
         {"a click on the focused tile 1", Do::Click, "SpeedButton1"},
         {"a click on tile 2", Do::Click, "SpeedButton2"},
     }},
    {"Keys",
     {
         {"tile 1's letter, Cyrillic", Do::Letter, "SpeedButton1"},
         {"tile 2's letter on the Latin key", Do::LatinLetter, "SpeedButton2"},
         Key("Backspace", "BackSpace"),
         Key("Backspace again", "BackSpace"),
         Key("Backspace on the empty word", "BackSpace"),
         Key("Tab", "Tab"),
         Key("Tab again", "Tab"),
         Key("Shift+Tab", "Tab", true),
         Key("Space on the focused tile", "space"),
         Key("Enter on the focused tile", "Return"),
         Key("F2", "F2"),
         {"a click on the card", Do::ClickAt, "", false, false, 307, 100},
         Key("Shift+Tab from the mouse", "Tab", true),
     }},
    {"Pager",
     {
         Key("Page Down", "Next"),
         Key("Page Down to the finder", "Next"),
         Key("Page Down to the last page", "Next"),
         Key("Page Down on the last page", "Next"),
         Key("Page Up", "Prior"),
         Key("Page Up again", "Prior"),
         Key("Page Up to the first page", "Prior"),
         Key("Page Up on the first page", "Prior"),
         {"a click on the right arrow", Do::Click, "Next"},
         {"a click on the left arrow", Do::Click, "Back"},
         {"the right arrow held down", Do::Hold, "Next"},
         {"the mouse moved off the arrow and let go", Do::ReleaseAt, "", false, false, 150, 25},
         Key("the Right arrow key", "Right"),
         Key("the Left arrow key", "Left"),
         {"the reader's press of the right arrow", Do::Reader, "Next"},
         {"the reader's press of the left arrow", Do::Reader, "Back"},
         {"the reader's press of the left arrow on the first page", Do::Reader, "Back"},
     }},
    {"Finder",
     {
         Key("Page Down", "Next"),
         Key("Page Down to the finder", "Next"),
         {"a click in the letters box", Do::Click, "Edit1"},
         {"letters typed into the box", Do::Type, "кот"},
         Key("Enter in the letters box", "Return"),
         Key("Backspace in the letters box", "BackSpace"),
         Key("Tab from the letters box", "Tab"),
         Key("Tab again", "Tab"),
         Key("Page Down with the focus on the old page", "Next"),
         Key("Tab on the new page", "Tab"),
         Key("Page Up back to the finder", "Prior"),
         {"a click in the letters box", Do::Click, "Edit1"},
         Key("Page Down with the focus in the letters box", "Next"),
         {"tile 1's letter after the page turned", Do::Letter, "SpeedButton1"},
         Key("Page Up back to the box", "Prior"),
         {"a click on the left arrow with the focus in the box", Do::Click, "Back"},
         Key("Tab after the page turned", "Tab"),
     }},
    {"Success",
     {
         {"the word of the deal spelled by clicks", Do::Solve, ""},
         {"a click on a tile under the success panel", Do::Click, "SpeedButton1"},
         Key("Backspace under the panel", "BackSpace"),
         {"tile 1's letter under the panel", Do::Letter, "SpeedButton1"},
         {"the reader's press of Del under the panel", Do::Reader, "SpeedButton17"},
         Key("Tab under the panel", "Tab"),
         Key("F2 under the panel", "F2"),
         Key("Ctrl+N under the panel", "n", false, true),
         {"the new word spelled by clicks", Do::Solve, ""},
         Key("Ctrl+Q under the panel", "q", false, true),
     }},
    {"Reader",
     {
         {"the reader's press of tile 1", Do::Reader, "SpeedButton1"},
         {"the reader's press of the greyed tile 1", Do::Reader, "SpeedButton1"},
         {"the reader's press of Del", Do::Reader, "SpeedButton17"},
         {"the reader's press of the greyed Del", Do::Reader, "SpeedButton17"},
         {"the reader's press of «Новая игра»", Do::Reader, "SpeedButton18"},
         {"the reader's press of the close box", Do::Reader, "Image2"},
     }},
};

class ParityUnderWine : public UnderWine, public ::testing::WithParamInterface<Script> {
 protected:
  void SetUp() override {
    UnderWine::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (Probe::Program().empty()) {
      if (std::getenv("VELMOR_REQUIRE_WINE")) FAIL() << "msaa_probe.exe is not built";
      GTEST_SKIP() << "msaa_probe.exe is not built";
    }
    // A probe that ended early must not end the test with it.
    signal(SIGPIPE, SIG_IGN);
  }

  // Both windows once they have settled: a window that still differs is
  // read again a few times, its announcements gathered.
  std::pair<Seen, Seen> Settled(Side& wine, Side& linux, Spelling& ws, Spelling& ls, bool spelled,
                                std::vector<std::string>* differences) {
    Seen a, b;
    std::vector<std::string> said[2];
    for (int attempt = 0; attempt < 3; ++attempt) {
      std::this_thread::sleep_for(attempt ? 500ms : 250ms);
      std::string error;
      a = wine.See(&error);
      EXPECT_TRUE(error.empty()) << error;
      b = linux.See(&error);
      EXPECT_TRUE(error.empty()) << error;
      said[0].insert(said[0].end(), a.said.begin(), a.said.end());
      said[1].insert(said[1].end(), b.said.begin(), b.said.end());
      a.said = said[0];
      b.said = said[1];
      if (a.running) ws.Follow(a);
      if (b.running) ls.Follow(b);
      *differences = Differences(a, b, ws, ls, spelled);
      if (differences->empty()) break;
    }
    return {a, b};
  }
};

TEST_P(ParityUnderWine, BothWindowsAgreeAfterEveryStep) {
  const Script& script = GetParam();
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  std::string problem;
  const auto wine_side = WindowsSide(Session(), *x_, window_, *game_, folder_, &problem);
  ASSERT_TRUE(wine_side) << problem;
  const auto linux_side = LinuxSide(Session(), Session().NewFolder("linux"), &problem);
  ASSERT_TRUE(linux_side) << problem;
  Side& wine = *wine_side;
  Side& linux = *linux_side;

  // Deals that both windows can be played on: three tiles at least, and a
  // word of the list. The mouse away from both windows.
  Spelling ws, ls;
  for (Side* side : {&wine, &linux}) {
    side->X().MoveMouse(kAway.first, kAway.second);
    for (int deal = 0; deal < 8; ++deal) {
      std::string error;
      const Seen seen = side->See(&error);
      ASSERT_TRUE(error.empty()) << side->Name() << ": " << error;
      if (seen.dealt.size() >= 3 && !WordOf(seen.dealt).empty()) break;
      side->ReaderPress("SpeedButton18");
      std::this_thread::sleep_for(300ms);
    }
  }
  std::vector<std::string> differences;
  auto [a, b] = Settled(wine, linux, ws, ls, false, &differences);
  a.said.clear();
  b.said.clear();
  for (const std::string& d : differences) ADD_FAILURE() << "at start: " << d;

  for (const Step& step : script.steps) {
    Take(wine, step, a);
    Take(linux, step, b);
    std::tie(a, b) = Settled(wine, linux, ws, ls, step.action == Do::Solve, &differences);
    if (!differences.empty() && a.pixels.size() == b.pixels.size()) {
      const std::string name = ::testing::TempDir() + "parity-" + script.name + "-" +
                               std::to_string(&step - script.steps.data() + 1);
      WritePicture(name + "-under-wine.ppm", a.pixels);
      WritePicture(name + "-on-linux.ppm", b.pixels);
      std::cerr << "The windows after " << step.what << " are in " << name << "-*.ppm\n";
    }
    for (const std::string& d : differences) {
      ADD_FAILURE() << script.name << ", after " << step.what << ": " << d;
    }
    if (!a.running && !b.running) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ParityUnderWine, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<Script>& script) {
                           return std::string(script.param.name);
                         });

}  // namespace
}  // namespace velmor::testing
