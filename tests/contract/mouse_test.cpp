// The mouse on the form, as every front-end hands it to ui::Mouse: scripts
// of events played on the real form, against the calls on the records, what
// the game made of them, the looks and what the front-end is asked to do.

#include <gtest/gtest.h>

#include "game/proc.h"
#include "tests/contract/ScriptedMouse.h"
#include "tests/support/TestSupport.h"
#include "ui/ControlPlaces.h"

namespace velmor::testing {
namespace {

using vcl::TMouseButton;
// Press, DoubleClick and Release default to the left button, so the scripts name only these two.
constexpr TMouseButton kRight = TMouseButton::Right;
constexpr TMouseButton kMiddle = TMouseButton::Middle;

// Tiles 1 to 3 dealt, 16 left blank and greyed.
const Where kTile{"SpeedButton1"};
// КОТ fills three tiles, which leaves this one disabled. A press on it is still the window's
// ("taken"), but brings no capture and no call.
const Where kGreyTile{"SpeedButton16"};
// Stays enabled after a press, where a tile greys once its letter is used. So a double click here
// is expected to press twice and one on a tile only once.
const Where kNewGame{"SpeedButton18"};
const Where kNext{"Next"};           // 10 by 20: its centre is 4,9
// A release here after a press on Next is still told in Next's own pixels, as -109,-127. Against
// its centre 4,9 that is 113 pixels to the left and 136 up, so negative coordinates are a normal
// answer for a held image.
const Where kWord{"s1"};             // nothing to press: off every button
const Where kStrip{"", 5, 100};      // the drag strip
const Where kStripEnd{"", 60, 130};  // where a drag on it goes
const Where kHole{"", 37, 16};       // a punched hole's centre
// The control must win over the strip around it: a move here ends in "program" where the strip
// gives "arrow", and a click reaches Image2 at 4,4 without moving the window.
const Where kCloseBox{"Image2"};     // in the strip, but the client's

// What the window looks like when the script starts. Each one begins from the same deal of КОТ;
// the switch in the test then changes the form, or for kCut the mouse.
enum class Board {
  kDealt,
  kSolved,       // the success panel over the tiles
  kLettersPage,  // the finder's page, with its edit boxes
  kCut,          // a window that takes presses where it is cut (the holes)
};

// One script with what is expected after its last step. The rows fill the fields by position, so a
// row that gives letters or page must write out looks_of and looks first, if only as "". An empty
// looks_of leaves the looks unchecked, while a named control with looks "" must show neither
// hovered nor down.
struct Case {
  const char* what;
  Board board;
  std::vector<Step> script;
  std::string calls;  // ScriptedMouse::Calls
  std::string last;   // ScriptedMouse::LastFollows
  std::string looks_of = "";
  std::string looks = "";
  int letters = 0;  // of the word, once the calls have run
  int page = 0;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// A failure then names the script instead of dumping the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

class MouseScript : public ::testing::TestWithParam<Case> {};

// Deals a fixed game, brings the form to the board the case asks for, plays the script and
// compares the result from several sides: the calls made, the last event's answer, one control's
// looks, and the word and page as the game's own handlers left them.
TEST_P(MouseScript, CallsLooksAndWhatFollows) {
  const Case& c = GetParam();
  auto form = MakeForm();
  SetWordList(*form, {W("КОТ")});
  // A constant source makes every run deal alike, so the same tiles are filled and greyed each
  // time.
  Random random([] { return 1u; });
  NewGame(*form, random);
  // The scripts on kGreyTile rest on this. Should the deal ever leave the tile enabled, the test
  // stops here, before a mismatch that would look like the mouse's doing.
  ASSERT_FALSE(form->FindControl("SpeedButton16")->Enabled());
  // Keeps a reference to the form, so it is declared after it and destroyed before it.
  ScriptedMouse mouse(*form);
  switch (c.board) {
    case Board::kDealt:
      break;
    // The panel is shown without the word being spelled, so s1 is still empty and these scripts
    // expect 0 letters.
    case Board::kSolved:
      ShowSolved(*form);
      break;
    case Board::kLettersPage:
      // Turned by calling the handler directly, not by mouse events, so the two turns do not
      // appear in Calls().
      for (int page = 0; page < 2; ++page) form->NextClick(form->Next);
      ASSERT_TRUE(form->FindControl("Edit1")->Showing());
      break;
    case Board::kCut:
      // As a window system cuts the key colour: the navy shapes.
      mouse.Mouse().SetCut([&form](ui::MousePoint at) {
        // ControlAt may find nothing at a point, and such a point is not cut. A navy shape counts
        // only where it is the control found there. On the other boards no cut is set, and only
        // this one runs the scripts over kHole.
        const vcl::TControl* under = ui::ControlAt(*form, at.x, at.y);
        return under && under->Kind() == vcl::ControlKind::Shape &&
               under->StyleIs("Brush.Color", "clNavy");
      });
      break;
  }
  // Read after the switch, since the finder's board has already turned two pages. Case::page
  // counts only what the script turns: a click on Next gives 1 wherever it started.
  const int page = form->Tag;
  mouse.Play(c.script);
  EXPECT_EQ(mouse.Calls(), c.calls);
  // Only the last event's answer is kept, so a script ends on the event it is about. The press in
  // "a tile held down" shows "capture"; the same press followed by a release shows "release"
  // instead.
  EXPECT_EQ(mouse.LastFollows(), c.last);
  if (!c.looks_of.empty()) {
    EXPECT_EQ(mouse.Looks(c.looks_of), c.looks) << c.looks_of;
  }
  // ScriptedMouse carries out the presses, so this shows that the game really took them: one click
  // on a tile leaves one letter in s1. The caption is Cp1251 text with one byte to a character, so
  // its size is the number of letters.
  EXPECT_EQ(form->s1->Caption().size(), static_cast<size_t>(c.letters));
  EXPECT_EQ(form->Tag - page, c.page);
}

// Copies the places defined above while it is initialised. Objects of one source file are
// initialised in the order of their definitions, so kTile and the others have to stay above this
// table.
const Case kCases[] = {
    // Speed buttons: a left press released inside presses them.
    {"a tile under the mouse",
     Board::kDealt,
     {Move(kTile)},
     "",
     "taken program",
     "SpeedButton1",
     "hovered"},
    {"a click on a tile",
     Board::kDealt,
     {Move(kTile), Press(kTile), Release(kTile)},
     "press SpeedButton1",
     "taken release",
     "SpeedButton1",
     "",
     1},
    {"a tile held down",
     Board::kDealt,
     {Move(kTile), Press(kTile)},
     "",
     "taken capture",
     "SpeedButton1",
     "down"},
    {"a tap on a tile: no move before",
     Board::kDealt,
     {Press(kTile), Release(kTile)},
     "press SpeedButton1",
     "taken release",
     "",
     "",
     1},
    {"a held tile dragged off",
     Board::kDealt,
     {Press(kTile), Move(kWord)},
     "",
     "taken",
     "SpeedButton1",
     ""},
    {"a tile pressed and let go off it",
     Board::kDealt,
     {Move(kTile), Press(kTile), Move(kWord), Release(kWord)},
     "",
     "taken release",
     "SpeedButton1",
     ""},
    {"back onto a held tile",
     Board::kDealt,
     {Press(kTile), Move(kWord), Move(kTile)},
     "",
     "taken",
     "SpeedButton1",
     "down"},
    {"let go after coming back",
     Board::kDealt,
     {Press(kTile), Move(kWord), Move(kTile), Release(kTile)},
     "press SpeedButton1",
     "taken release",
     "",
     "",
     1},
    {"while a tile is held, no other lights up",
     Board::kDealt,
     {Press(kTile), Move(kNewGame)},
     "",
     "taken",
     "SpeedButton18",
     ""},
    {"a greyed tile",
     Board::kDealt,
     {Move(kGreyTile), Press(kGreyTile), Release(kGreyTile)},
     "",
     "taken",
     "SpeedButton16",
     ""},
    {"a greyed tile is not held", Board::kDealt, {Press(kGreyTile)}, "", "taken"},
    {"the right button on a tile",
     Board::kDealt,
     {Press(kTile, kRight), Release(kTile, kRight)},
     "",
     "taken",
     "SpeedButton1",
     "hovered"},
    {"a double click on a button, as Windows sends it",
     Board::kDealt,
     {Press(kNewGame), Release(kNewGame), DoubleClick(kNewGame), Release(kNewGame)},
     "press SpeedButton18; press SpeedButton18",
     "taken release"},
    {"a double click on a button, as Qt sends it",
     Board::kDealt,
     {Press(kNewGame), Release(kNewGame), Press(kNewGame), DoubleClick(kNewGame),
      Release(kNewGame)},
     "press SpeedButton18; press SpeedButton18",
     "taken release"},
    {"a double click on a tile: its second press finds it greyed",
     Board::kDealt,
     {Press(kTile), Release(kTile), DoubleClick(kTile), Release(kTile)},
     "press SpeedButton1",
     "taken",
     "SpeedButton1",
     "",
     1},

    // Images: OnMouseDown and OnMouseUp for three buttons; a left click
    // presses them, before the OnMouseUp.
    {"a click on an image",
     Board::kDealt,
     {Press(kNext), Release(kNext)},
     "down Next left 4,9; press Next; up Next left 4,9",
     "taken release",
     "",
     "",
     0,
     1},
    {"an image pressed and let go off it",
     Board::kDealt,
     {Press(kNext), Release(kWord)},
     "down Next left 4,9; up Next left -109,-127",
     "taken release"},
    {"a double click on an image, as Windows sends it",
     Board::kDealt,
     {Press(kNext), Release(kNext), DoubleClick(kNext), Release(kNext)},
     "down Next left 4,9; press Next; up Next left 4,9; down Next left 4,9; up Next left 4,9",
     "taken release",
     "",
     "",
     0,
     1},
    {"a double click on an image, as Qt sends it",
     Board::kDealt,
     {Press(kNext), Release(kNext), Press(kNext), DoubleClick(kNext), Release(kNext)},
     "down Next left 4,9; press Next; up Next left 4,9; down Next left 4,9; up Next left 4,9",
     "taken release",
     "",
     "",
     0,
     1},
    {"the right button does not hold the mouse",
     Board::kDealt,
     {Press(kNext, kRight)},
     "down Next right 4,9",
     "taken"},
    {"the right button on an image, let go off it",
     Board::kDealt,
     {Press(kNext, kRight), Release(kWord, kRight)},
     "down Next right 4,9",
     "taken"},
    {"the right button on an image, let go on it",
     Board::kDealt,
     {Press(kNext, kRight), Release(kNext, kRight)},
     "down Next right 4,9; up Next right 4,9",
     "taken"},
    {"the middle button on an image",
     Board::kDealt,
     {Press(kNext, kMiddle), Release(kWord, kMiddle), Press(kNext, kMiddle),
      Release(kNext, kMiddle)},
     "down Next middle 4,9; down Next middle 4,9; up Next middle 4,9",
     "taken"},
    {"while an image is held, no tile lights up",
     Board::kDealt,
     {Press(kNext), Move(kNewGame)},
     "down Next left 4,9",
     "taken",
     "SpeedButton18",
     ""},

    // The strip moves the window; a hole is not the window's.
    {"the strip under the mouse", Board::kDealt, {Move(kStrip)}, "", "taken arrow"},
    {"the close box's square in the strip", Board::kDealt, {Move(kCloseBox)}, "", "taken program"},
    {"a press on the strip", Board::kDealt, {Move(kStrip), Press(kStrip)}, "", "taken move follow"},
    {"a press on the strip, then a move",
     Board::kDealt,
     {Press(kStrip), Move(kStripEnd), Move(kTile)},
     "",
     "taken follow",
     "SpeedButton1",
     ""},
    {"a drag on the strip let go",
     Board::kDealt,
     {Press(kStrip), Move(kStripEnd), Release(kStripEnd)},
     "",
     "taken"},
    {"a finger on the strip", Board::kDealt, {Press(kStrip), Move(kStripEnd)}, "", "taken follow"},
    {"the system moved the window and kept the release",
     Board::kDealt,
     {Press(kStrip), CaptureLost(), LetGoUnseen(), Move(kTile)},
     "",
     "taken program",
     "SpeedButton1",
     "hovered"},
    {"a release the system kept, with no word of it",
     Board::kDealt,
     {Press(kStrip), LetGoUnseen(), Move(kTile)},
     "",
     "taken program",
     "SpeedButton1",
     "hovered"},
    {"the right button on the strip",
     Board::kDealt,
     {Press(kStrip, kRight), Release(kStrip, kRight)},
     "",
     "taken"},
    {"the other buttons are the move's",
     Board::kDealt,
     {Press(kStrip), Press(kNext, kRight), Release(kNext, kRight)},
     "",
     "taken follow"},
    {"a press on a tile let go over the strip",
     Board::kDealt,
     {Press(kTile), Move(kStrip), Release(kStrip)},
     "",
     "taken release",
     "SpeedButton1",
     ""},
    {"the close box",
     Board::kDealt,
     {Press(kCloseBox), Release(kCloseBox)},
     "down Image2 left 4,4; press Image2; up Image2 left 4,4",
     "taken release"},
    {"a press in a hole", Board::kCut, {Press(kHole), Release(kHole)}, "", "passed"},
    {"a move over a hole",
     Board::kCut,
     {Move(kTile), Move(kHole)},
     "",
     "passed",
     "SpeedButton1",
     ""},

    // What covers, greys or takes the mouse away.
    {"the success panel over the tiles",
     Board::kSolved,
     {Move(kTile), Press(kTile), Release(kTile)},
     "",
     "taken",
     "SpeedButton1",
     ""},
    {"a press on an edit box is the box's", Board::kLettersPage, {Press({"Edit1"})}, "", "passed"},
    {"the edit box's own",
     Board::kLettersPage,
     {Press({"Edit1"}), Move({"Edit1", 2, 2}), Release({"Edit1", 2, 2})},
     "",
     "passed"},
    {"the pointer left the window",
     Board::kDealt,
     {Move(kTile), Leave()},
     "",
     "taken",
     "SpeedButton1",
     ""},
    {"capture lost while a tile is held",
     Board::kDealt,
     {Press(kTile), CaptureLost(), Release(kTile)},
     "",
     "taken",
     "SpeedButton1",
     "hovered"},
    {"capture lost while an image is held",
     Board::kDealt,
     {Press(kNext), CaptureLost(), Release(kNext)},
     "down Next left 4,9",
     "taken"},
    {"a control hidden while hovered",
     Board::kDealt,
     {Move(kNewGame), Hide("SpeedButton18")},
     "",
     "taken program",
     "SpeedButton18",
     ""},
    {"a held tile greyed",
     Board::kDealt,
     {Press(kTile), Grey("SpeedButton1"), Release(kTile)},
     "",
     "taken release",
     "SpeedButton1",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Scripts, MouseScript, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           // googletest takes only letters, digits and underscores in a test's
                           // name, so spaces and punctuation are dropped: "a tap on a tile: no
                           // move before" becomes "ataponatilenomovebefore". Names must also be
                           // unique, so two descriptions may not differ in punctuation alone.
                           std::string name;
                           for (const char* p = param.param.what; *p; ++p) {
                             // isalnum is undefined for negative values other than EOF, which a
                             // plain char can hold, hence the cast.
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

// The looks change only where the mouse changes them, and say so.
TEST(Mouse, RepaintsWhatItChanged) {
  auto form = MakeForm();
  ScriptedMouse mouse(*form);
  // SpeedButton18 lights up and goes plain again; SpeedButton19 lights up, goes down, and goes
  // plain when the pointer is dragged off it.
  mouse.Play({Move(kNewGame), Move({"SpeedButton19"}), Press({"SpeedButton19"}), Move(kWord)});
  // Each control is listed once however often its looks changed, in the order of the first change.
  // The word under the last move has no looks of its own and must not be listed.
  EXPECT_EQ(mouse.Repainted(), (std::vector<std::string>{"SpeedButton18", "SpeedButton19"}));
}

// One rule from device pixels to window pixels: rounded down, at every
// scale, so that each device pixel of a window pixel finds it.
TEST(Mouse, DevicePixelsToWindowPixels) {
  // 43 at scale 2 is 21.5 and 32 at 1.5 is 21.33, and both belong to window pixel 21. The last
  // case tells rounding down from cutting off the fraction: -1 at 2 is -0.5, which must give -1,
  // since 0 would put a point outside the window onto its first pixel.
  const struct {
    double device, scale;
    int window;
  } cases[] = {{0, 1, 0},   {43, 2, 21},   {44, 2, 22},   {1, 1.5, 0},
               {2, 1.5, 1}, {32, 1.5, 21}, {33, 1.5, 22}, {-1, 2, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(ui::WindowPixel(c.device, c.scale), c.window) << c.device << " at " << c.scale;
  }
}

}  // namespace
}  // namespace velmor::testing
