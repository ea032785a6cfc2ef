// velmor.exe under Wine as a Windows screen reader hears it, from another
// process through Active Accessibility (msaa_probe, tests/wine/programs):
// a game played to the success by the controls' default actions alone, each
// press announced with the words Orca hears on Linux; Tab and Shift+Tab
// telling where the focus went, and only what Tab reaches called focusable;
// F2 saying the board; the edit boxes' own windows named by their labels; a
// finder's answer of millions of entries handed over as the box shows it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/wine/Probe.h"
#include "tests/wine/WineSession.h"
#include "tests/wine/WordsOfTheDeal.h"

// After GoogleTest's headers, whose names Xlib's macros would replace.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// clang-format on
#undef None
#undef Bool
#undef Status
#undef True
#undef False

namespace velmor::testing {
namespace {

using namespace std::chrono_literals;
using Controls = std::map<std::string, ProbedControl>;

constexpr unsigned long kFocused = 0x4;         // STATE_SYSTEM_FOCUSED
constexpr unsigned long kFocusable = 0x100000;  // STATE_SYSTEM_FOCUSABLE

// The controls a reader is told it can focus.
std::set<std::string> Focusable(const Controls& controls) {
  std::set<std::string> out;
  for (const auto& [name, c] : controls) {
    if (c.state & kFocusable) out.insert(name);
  }
  return out;
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
  return out;
}

// One event msaa_probe watch heard.
struct Heard {
  std::string kind;  // focus, name, alert
  long child = 0;
  std::string name;
};

class ReadersUnderWine : public UnderWine {
 protected:
  void SetUp() override {
    UnderWine::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (Probe::Program().empty()) {
      if (std::getenv("VELMOR_REQUIRE_WINE")) FAIL() << "msaa_probe.exe is not built";
      GTEST_SKIP() << "msaa_probe.exe is not built";
    }
  }
  void TearDown() override {
    if (watch_) watch_->Kill();
    if (keys_) XCloseDisplay(keys_);
    UnderWine::TearDown();
  }

  // The game (in `folder`, a new one when empty), a probe and a watcher
  // that listens to it.
  void Start(const std::string& folder = {}) {
    StartGame(folder);
    ASSERT_FALSE(HasFatalFailure());
    probe_ = std::make_unique<Probe>(Session(), folder_);
    watch_ = Session().Start(Probe::Program(), {"watch"}, folder_);
    ASSERT_TRUE(watch_) << "msaa_probe watch did not start";
    const auto ready = watch_->ReadLine(30s);
    ASSERT_EQ(ready.value_or("nothing"), "ready") << watch_->Errors();
  }

  Controls List() {
    auto controls = probe_->List();
    EXPECT_TRUE(controls.has_value()) << probe_->Error();
    return controls.value_or(Controls{});
  }

  // The pager's arrow, pressed as a reader presses it, up to the finder's
  // page; the controls as they stand then.
  Controls ToTheFinder() {
    Controls controls = List();
    for (int page = 0; page < 8 && !controls.empty() && controls.at("Edit1").Invisible(); ++page) {
      EXPECT_TRUE(probe_->Press("Next")) << probe_->Error();
      EXPECT_FALSE(Said().empty());
      controls = List();
    }
    EXPECT_FALSE(controls.empty());
    if (!controls.empty()) {
      EXPECT_FALSE(controls.at("Edit1").Invisible()) << "no page with the finder's boxes";
    }
    return controls;
  }

  // The next event of `kind` about a control of the window or its announcer
  // (not the client area as a whole, which Wine may report when the
  // window's focus changes), or with `windows`, also about a child window
  // as a whole (an edit box); nothing when none comes in time. Events of
  // different kinds may be written out of order (the watcher reading one
  // event's object hears the next meanwhile), so those of other kinds are
  // kept for their turn.
  std::optional<Heard> Next(const std::string& kind, bool windows = false) {
    const auto kept = std::find_if(pending_.begin(), pending_.end(), [&](const Heard& h) {
      return h.kind == kind && (windows || h.child != 0);
    });
    if (kept != pending_.end()) {
      const Heard h = *kept;
      pending_.erase(kept);
      return h;
    }
    const auto end = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < end) {
      const auto line = watch_->ReadLine(1s);
      if (!line) continue;
      Heard h;
      std::istringstream fields(*line);
      std::string child;
      std::getline(fields, h.kind, '\t');
      std::getline(fields, child, '\t');
      std::getline(fields, h.name);
      h.child = std::atol(child.c_str());
      if (h.child == 0 && (!windows || h.name == kTitle)) continue;
      if (h.kind == kind) return h;
      pending_.push_back(h);
    }
    return std::nullopt;
  }
  std::string Said() {
    const auto heard = Next("name");
    EXPECT_TRUE(heard.has_value()) << "no announcement heard; " << watch_->Errors();
    return heard ? heard->name : std::string("(nothing)");
  }
  std::string FocusHeard() {
    const auto heard = Next("focus");
    EXPECT_TRUE(heard.has_value()) << "no focus event heard; " << watch_->Errors();
    return heard ? heard->name : std::string("(nothing)");
  }

  // A real key (XTEST), with Shift held if asked, to the window that has
  // the X focus: the game's.
  void Key(KeySym key, bool shift = false) {
    if (!keys_) keys_ = XOpenDisplay(Session().Display().c_str());
    ASSERT_NE(keys_, nullptr);
    const KeyCode shift_code = XKeysymToKeycode(keys_, XK_Shift_L);
    const KeyCode code = XKeysymToKeycode(keys_, key);
    const auto press = [this](KeyCode c, bool down) {
      XTestFakeKeyEvent(keys_, c, down ? 1 : 0, CurrentTime);
    };
    if (shift) press(shift_code, true);
    press(code, true);
    press(code, false);
    if (shift) press(shift_code, false);
    XFlush(keys_);
    std::this_thread::sleep_for(100ms);
  }

  // msaa_probe focus: the focused child's id and name.
  std::string FocusedName() {
    auto focus = Session().Start(Probe::Program(), {"focus"}, folder_);
    if (!focus) return "(no probe)";
    focus->CloseInput();
    const auto status = focus->WaitForExit(30s);
    const std::string output = focus->TakeOutput();
    if (status != 0) return "(probe failed) " + focus->Errors();
    const size_t tab = output.find('\t');
    if (tab == std::string::npos) return "(no focus) " + output;
    std::string name = output.substr(tab + 1);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    return name;
  }

  std::unique_ptr<Probe> probe_;
  std::unique_ptr<RunningProgram> watch_;
  std::vector<Heard> pending_;
  Display* keys_ = nullptr;
};

TEST_F(ReadersUnderWine, AGamePlayedByDefaultActionsIsAnnouncedPressByPress) {
  Start();
  ASSERT_FALSE(HasFatalFailure());

  // A deal whose letters make a word of the list; each new deal is
  // announced with its letters, in the tiles' order. Until something is
  // said, the announcer is out of sight and says nothing.
  Controls controls = List();
  ASSERT_FALSE(controls.empty());
  EXPECT_TRUE(controls.at(Probe::kAnnouncer).Invisible());
  EXPECT_EQ(controls.at(Probe::kAnnouncer).name, "");
  std::vector<int> dealt;
  std::string word;
  for (int deal = 0; deal < 6; ++deal) {
    if (deal > 0) {
      ASSERT_TRUE(probe_->Press("SpeedButton18")) << probe_->Error();  // «Новая игра»
      const std::string said = Said();
      controls = List();
      ASSERT_FALSE(controls.empty());
      std::vector<std::string> letters;
      for (int n = 1; n <= 16; ++n) {
        if (!controls.at(Tile(n)).Invisible()) letters.push_back(controls.at(Tile(n)).name);
      }
      EXPECT_EQ(said, "Новая игра. Буквы: " + Join(letters, ", "));
    }
    dealt.clear();
    std::vector<std::string> letters;
    for (int n = 1; n <= 16; ++n) {
      if (controls.at(Tile(n)).Invisible()) continue;
      dealt.push_back(n);
      letters.push_back(controls.at(Tile(n)).name);
    }
    word = WordOf(letters);
    if (!word.empty()) break;
  }
  ASSERT_FALSE(word.empty()) << "no deal of a word that the tiles can make";
  EXPECT_TRUE(controls.at("Panel6").Invisible());

  // The tile for each letter of the word, in order.
  const std::vector<std::string> letters = Characters(word);
  std::vector<int> order;
  for (const std::string& letter : letters) {
    for (int n : dealt) {
      if (controls.at(Tile(n)).name == letter &&
          std::find(order.begin(), order.end(), n) == order.end()) {
        order.push_back(n);
        break;
      }
    }
  }
  ASSERT_EQ(order.size(), letters.size());
  const auto Prefix = [&](size_t count) {
    return Join(std::vector<std::string>(letters.begin(), letters.begin() + count), "");
  };

  // The first letter, Del taking it back, then the whole word.
  ASSERT_TRUE(probe_->Press(Tile(order[0]))) << probe_->Error();
  EXPECT_EQ(Said(), letters[0] + ". Слово: " + letters[0]);
  ASSERT_TRUE(probe_->Press("SpeedButton17")) << probe_->Error();
  EXPECT_EQ(Said(), "Стёрто: " + letters[0] + ". Слово пусто");
  for (size_t i = 0; i < order.size(); ++i) {
    ASSERT_TRUE(probe_->Press(Tile(order[i]))) << probe_->Error();
    std::string expected = letters[i] + ". Слово: " + Prefix(i + 1);
    if (i + 1 == order.size()) expected += ". ПРАВИЛЬНО!!!";
    EXPECT_EQ(Said(), expected) << "after " << i + 1 << " of " << order.size() << " letters";
  }

  // Under the success panel nothing is pressed, by any path. The
  // announcer shows what it said last.
  controls = List();
  ASSERT_FALSE(controls.empty());
  EXPECT_FALSE(controls.at(Probe::kAnnouncer).Invisible());
  EXPECT_EQ(controls.at(Probe::kAnnouncer).role, "8");  // ROLE_SYSTEM_ALERT
  EXPECT_TRUE(controls.at(Probe::kAnnouncer).name.ends_with("ПРАВИЛЬНО!!!"));
  EXPECT_FALSE(controls.at("Panel6").Invisible());
  EXPECT_TRUE(controls.at("SpeedButton17").Unavailable());
  EXPECT_FALSE(probe_->Press("SpeedButton17")) << "Del pressed under the success panel";
  EXPECT_EQ(List().at("s1").name, word);
  // The success panel is what Tab reaches first now, and a reader is told
  // it can focus it; the board under it, and every other panel, not.
  const std::set<std::string> solved{"Panel6", "SpeedButton18", "SpeedButton19",
                                     "Back",   "Next",          "Image2"};
  EXPECT_EQ(Focusable(controls), solved);

  // F2 says the success and the word.
  Key(XK_F2);
  EXPECT_EQ(Said(), "ПРАВИЛЬНО!!! Слово: " + word);
}

TEST_F(ReadersUnderWine, TabTellsWhereTheFocusWentAndF2SaysTheBoard) {
  Start();
  ASSERT_FALSE(HasFatalFailure());
  const Controls controls = List();
  ASSERT_FALSE(controls.empty());
  std::vector<std::string> dealt;
  for (int n = 1; n <= 16; ++n) {
    if (!controls.at(Tile(n)).Invisible()) dealt.push_back(Tile(n));
  }
  ASSERT_GE(dealt.size(), 2u);
  const auto NameOf = [&](const std::string& control) { return controls.at(control).name; };

  // Tab from nothing focused: the first dealt tile, then the next; Shift+Tab
  // back. The probe reads the same focus and its state.
  Key(XK_Tab);
  EXPECT_EQ(FocusHeard(), NameOf(dealt[0]));
  EXPECT_EQ(FocusedName(), NameOf(dealt[0]));
  EXPECT_TRUE(List().at(dealt[0]).state & kFocused);
  Key(XK_Tab);
  EXPECT_EQ(FocusHeard(), NameOf(dealt[1]));
  EXPECT_FALSE(List().at(dealt[0]).state & kFocused);
  Key(XK_Tab, true);
  EXPECT_EQ(FocusHeard(), NameOf(dealt[0]));
  EXPECT_EQ(FocusedName(), NameOf(dealt[0]));

  // Space presses the focused tile: announced as a default action's press
  // is, and the focus goes on to the next tile.
  Key(XK_space);
  EXPECT_EQ(Said(), NameOf(dealt[0]) + ". Слово: " + NameOf(dealt[0]));
  EXPECT_EQ(FocusHeard(), NameOf(dealt[1]));

  // F2, wherever the focus is: the word so far and the letters left.
  std::vector<std::string> left;
  for (size_t i = 1; i < dealt.size(); ++i) left.push_back(NameOf(dealt[i]));
  Key(XK_F2);
  EXPECT_EQ(Said(), "Слово: " + NameOf(dealt[0]) + ". Осталось: " + Join(left, ", "));
}

// What a reader is told it can focus is what Tab reaches, and nothing else:
// no panel, no greyed or blank tile, nothing of a hidden page.
TEST_F(ReadersUnderWine, OnlyWhatTabReachesIsFocusable) {
  Start();
  ASSERT_FALSE(HasFatalFailure());
  const Controls controls = List();
  ASSERT_FALSE(controls.empty());
  std::map<long, std::string> by_id;
  for (const auto& [name, c] : controls) by_id[std::stol(c.id)] = name;
  std::set<std::string> reached;
  std::vector<long> round;
  for (int tab = 0; tab < 40; ++tab) {
    Key(XK_Tab);
    const auto heard = Next("focus");
    ASSERT_TRUE(heard.has_value()) << "no focus event after Tab; " << watch_->Errors();
    if (!round.empty() && heard->child == round.front()) break;
    round.push_back(heard->child);
    reached.insert(by_id[heard->child]);
  }
  EXPECT_GE(reached.size(), 7u);  // two tiles or more, the menu, the arrows, the close box
  EXPECT_EQ(Focusable(controls), reached);
}

TEST_F(ReadersUnderWine, TheEditBoxesOwnWindowsAreNamedByTheirLabels) {
  Start();
  ASSERT_FALSE(HasFatalFailure());
  // The boxes' windows are made when their page first shows.
  const Controls controls = ToTheFinder();
  ASSERT_FALSE(HasFailure());
  auto windows = Session().Start(Probe::Program(), {"windows"}, folder_);
  ASSERT_TRUE(windows);
  windows->CloseInput();
  ASSERT_EQ(windows->WaitForExit(30s), 0) << windows->Errors();
  std::vector<std::string> lines;
  std::istringstream output(windows->TakeOutput());
  for (std::string line; std::getline(output, line);) lines.push_back(line);
  std::vector<std::string> expected;
  for (const char* box : {"Edit1", "Edit2"}) {
    ASSERT_FALSE(controls.at(box).name.empty()) << box << " has no label";
    expected.push_back("42\t" + controls.at(box).name + "\t" + controls.at(box).value);
  }
  EXPECT_EQ(lines, expected) << "ROLE_SYSTEM_TEXT, the label's name and the box's text";
}

TEST_F(ReadersUnderWine, AnEditBoxTakingTheFocusIsHeardByItsLabel) {
  Start();
  ASSERT_FALSE(HasFatalFailure());
  const Controls controls = ToTheFinder();
  ASSERT_FALSE(HasFailure());
  const std::string label = controls.at("Edit1").name;
  ASSERT_FALSE(label.empty());

  // Tab through the page's stops to the letters box: its own window is
  // heard taking the focus, named by its label, and the window's object
  // tells the same focus.
  std::string heard;
  for (int tab = 0; tab < 30 && heard != label; ++tab) {
    Key(XK_Tab);
    const auto focus = Next("focus", true);
    ASSERT_TRUE(focus.has_value()) << "no focus event after Tab";
    heard = focus->name;
  }
  EXPECT_EQ(heard, label);
  EXPECT_EQ(FocusedName(), label);
  EXPECT_TRUE(List().at("Edit1").state & kFocused);
}

// A finder's answer of 3 000 000 entries (12 000 000 characters) is handed
// to a reader as the box shows it, its first 32 767 characters, on every
// read; the record keeps it whole.
TEST_F(ReadersUnderWine, ALongAnswerIsHandedAsTheBoxShowsIt) {
  // Two Latin letters hold no Russian capital, and no built-in word has two
  // characters: "QQ" finds every entry of the file.
  const std::string folder = Session().NewFolder("reader-long-answer");
  {
    std::ofstream file(folder + "/velmor.dic", std::ios::binary);
    for (int i = 0; i < 3'000'000; ++i) file << "QQ\r\n";
  }
  Start(folder);
  ASSERT_FALSE(HasFatalFailure());
  const Controls controls = ToTheFinder();
  ASSERT_FALSE(HasFailure());
  const std::string label = controls.at("Edit1").name;
  std::string heard;
  for (int tab = 0; tab < 30 && heard != label; ++tab) {
    Key(XK_Tab);
    const auto focus = Next("focus", true);
    ASSERT_TRUE(focus.has_value()) << "no focus event after Tab";
    heard = focus->name;
  }
  ASSERT_EQ(heard, label);
  Key(XK_q);
  Key(XK_q);
  ASSERT_EQ(List().at("Edit1").value, "QQ");
  ASSERT_TRUE(probe_->Press("SpeedButton20")) << probe_->Error();
  EXPECT_EQ(Said(), "Найдено слов: 3000000: QQ, QQ, QQ, QQ, QQ и другие");
  std::string shown;
  while (shown.size() < 32'767) shown += "QQ; ";
  shown.resize(32'767);
  for (int read = 0; read < 2; ++read) {
    const Controls now = List();
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(now.at("Edit2").value.size(), 32'767u) << "read " << read;
    EXPECT_TRUE(now.at("Edit2").value == shown) << "read " << read;
  }
}

}  // namespace
}  // namespace velmor::testing
