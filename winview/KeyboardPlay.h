#pragma once

#include "ui/KeyCommands.h"
#include "vcl/Form.h"
#include "winview/KeyboardFocus.h"
#include "winview/Win32.h"

// The keys, as Windows delivers them, turned into the game's (ui::KeyEvent)
// and carried out as ui::CommandFor says: a press through ui::PressControl,
// a focus move through KeyboardFocus, the board said through the
// announcer. A key comes twice: going down (WM_KEYDOWN, before it becomes a
// character), and, where it was not taken then, as the character it types
// (WM_CHAR, in the window itself; a box takes its own).
namespace winview {

class KeyboardPlay {
 public:
  KeyboardPlay(vcl::TForm& form, HWND window, KeyboardFocus& focus);

  // A key going down in the window or one of its boxes (`target`); true
  // when it was taken here, and no character is to come of it. `flags` is
  // the key message's lParam.
  bool KeyDown(HWND target, WPARAM key, LPARAM flags);
  // A character typed while the window itself has the focus.
  bool Typed(char32_t character);

  // The key going down as the game knows it, with the modifiers held now.
  static ui::KeyEvent FromKeyDown(WPARAM key, LPARAM flags);

 private:
  bool Carry(const ui::KeyEvent& key, HWND target);

  vcl::TForm& form_;
  HWND window_;
  KeyboardFocus& focus_;
};

}  // namespace winview
