#pragma once

#include <functional>

#include "ui/ControlTraits.h"
#include "vcl/Form.h"

// Every key the game takes and what it does, for every front-end: a front-end
// says which key came and where the keyboard focus was, and does what the
// table answers. Nothing here knows a window system's key codes.
namespace ui {

// The keys the game knows by their place on the keyboard. A letter is known
// by the character it types (KeyEvent::typed), on whatever layout; N and Q
// are here for Ctrl+N and Ctrl+Q alone, which are the same keys on every
// layout.
enum class Key { Other, Backspace, Enter, Space, Tab, PageUp, PageDown, F2, N, Q };

struct KeyEvent {
  Key key = Key::Other;
  // The one character the key types; 0 where it types none, or more than
  // one (an input method's text is no tile's letter).
  char32_t typed = 0;
  bool shift = false;
  bool control = false;
  // Alt, Meta or the Windows key.
  bool alt = false;
  // Sent again while the key is held down.
  bool repeat = false;
};

// Where the keyboard focus is when a key comes.
struct FocusAt {
  enum class Place {
    Board,    // the window itself, no control of it
    Control,  // a control the window draws (a tile, a button, the success panel)
    EditBox,  // an edit box, which takes its own keys
  };
  Place place = Place::Board;
  // The focused control or box; nullptr on the board.
  vcl::TControl* record = nullptr;
};

enum class KeyAction {
  Pass,      // not the game's: the edit box or the window system goes on with it
  Swallow,   // the game's, and nothing comes of it now
  Press,     // press `target` through PressControl, within `reach`
  Focus,     // move the keyboard focus to `target`
  SayBoard,  // have screen readers told the board as it stands (SayBoard)
};

struct KeyCommand {
  KeyAction action = KeyAction::Pass;
  vcl::TControl* target = nullptr;
  PressReach reach = PressReach::Shown;

  friend bool operator==(const KeyCommand&, const KeyCommand&) = default;
};

// With which modifier N and Q reach the game menu's two commands: Ctrl on a
// desktop; Alt in a web page, whose browser keeps Ctrl+N (a new window) and
// Ctrl+Q (quit the browser) for itself and never hands them to the page.
enum class MenuModifier { Control, Alt };

// What `key` does with the focus at `focus`:
// - Ctrl+N deals a new game and Ctrl+Q quits (Alt+N and Alt+Q with
//   MenuModifier::Alt), wherever the focus is and whichever page shows
//   (their buttons are pressed wherever their page is);
// - Tab and Shift+Tab move the focus to the next or previous stop
//   (NextTabStop), from an edit box too;
// - Page Down and Page Up press the pager's arrows, from an edit box too;
// - F2 has the board said, wherever the focus is;
// - in an edit box, Enter in the letters box presses «Ввести»; every other
//   key is the box's;
// - Space and Enter press the focused control, if it is a button;
// - Backspace presses Del, and a typed character the tile that takes it
//   (TileForTyped).
// Space or Enter held down on a control presses it once, and F2 held down
// says the board once; the other keys repeat. Ctrl, Alt or Meta make any
// other key one that the game does not take. What the success panel covers
// (the tiles, Del) no press reaches (PressControl), so its keys come to
// nothing while it shows: letters are passed on, Backspace is swallowed as
// the board's.
KeyCommand CommandFor(const vcl::TForm& form, const KeyEvent& key, const FocusAt& focus,
                      MenuModifier menu = MenuModifier::Control);

// The menu's two keys as a player is shown them where the keys are not the
// desktop's (a page): "Новая игра — Alt+N, Выход — Alt+Q", from the
// buttons' own captions (Windows-1251).
vcl::AnsiString MenuKeysHint(const vcl::TForm& form, MenuModifier menu);

// Where the keyboard focus goes once the records have changed (a press, a
// page turned), when it came from the keys and `focused` had it: nowhere
// while `focused` can still take it (`focused` is returned); else on to the
// stop after it (StopAfterUsedUp: the success panel when it has come to
// cover the board), so that a player always has a focus to go on from; nullptr
// when no control can take it. Whatever hid `focused` (a press of it, Del
// emptied, its page turned away, a new game), it is the same rule.
vcl::TControl* FocusAfterChange(const vcl::TForm& form, vcl::TControl* focused);

// What carrying out a command takes of a front-end beyond the records.
struct KeyHost {
  // Gives `control` the keyboard focus, from the keys (`backwards`: by
  // Shift+Tab).
  std::function<void(vcl::TControl& control, bool backwards)> move_focus;
  // Has the board said, through the platform's reader.
  std::function<void()> say_board;
  // After a press has changed the records; may be empty.
  std::function<void()> pressed;
};

// Carries out `command`, which CommandFor gave for `key`: presses through
// PressControl, or asks `host` to move the focus or say the board. True when
// the key was the game's, false when it goes on to the box or the system.
bool CarryOut(const KeyCommand& command, const KeyEvent& key, const KeyHost& host);

}  // namespace ui
