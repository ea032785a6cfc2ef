#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/KeyCommands.h"
#include "vcl/Form.h"

namespace velmor::testing {

// A front-end of the tests' own for the keys: it keeps the keyboard focus
// as the real ones do (the board, a drawn control, an edit box; whether it
// came from the keys), plays keys through ui::CommandFor and carries out
// what that says, and writes down what reached a handler.
//
// A script is words parted by spaces: Tab, S-Tab, Space, Enter, BS, PgDn,
// PgUp, F2, C-n, C-q, C-A-n, Alt-n, Alt-q, C-Tab, C-Enter; hold:KEY for a key held down
// (sent, then sent again as a repeat); A-TEXT for text typed with Alt held;
// click:NAME for a mouse press on a control (a press of a button, the focus
// put in a box); any other word is text typed, a character at a time.
class ScriptedKeys {
 public:
  // `menu`: the modifier of the menu's keys, as the front-end played
  // passes it to ui::CommandFor.
  explicit ScriptedKeys(vcl::TForm& form, ui::MenuModifier menu = ui::MenuModifier::Control);

  void Play(std::string_view script);
  void Key(const ui::KeyEvent& key);

  // What reached a handler, in order: the name of each control pressed, or,
  // for a tile, its letter in UTF-8; "said" for the board said, "passed" for
  // a key left to the box or the window system.
  const std::vector<std::string>& Log() const { return log_; }
  // The name of the control or box with the focus; "" on the board.
  std::string Focus() const;
  bool FromKeys() const { return from_keys_; }

 private:
  void Word(std::string_view word);
  void Click(const std::string& name);
  void SetFocus(vcl::TControl* control);

  vcl::TForm& form_;
  ui::MenuModifier menu_;
  ui::FocusAt focus_;
  bool from_keys_ = false;
  std::vector<std::string> log_;
};

}  // namespace velmor::testing
