#pragma once

#include "vcl/Form.h"
#include "winview/EditBoxes.h"
#include "winview/Win32.h"

// Playing from the keyboard, through the very handlers a click calls, so
// that every rule of play holds unchanged: a typed letter presses the tile
// that carries it (a Latin key presses the Russian letter on it), Backspace
// is Del, Ctrl+N deals a new game and Ctrl+Q quits from any page, Enter in
// the letters box presses «Ввести». Keys for an edit box stay the box's, and
// nothing reaches the board under the success panel.
namespace winview {

class KeyboardPlay {
 public:
  KeyboardPlay(vcl::TForm& form, const EditBoxes& boxes);

  // A key going down in the window or one of its boxes (`target`); true
  // when it was taken here, and no character is to come of it.
  bool KeyDown(HWND target, WPARAM key);
  // A character typed while the window itself has the focus.
  bool Typed(char32_t character);

 private:
  vcl::TForm& form_;
  const EditBoxes& boxes_;
};

}  // namespace winview
