#pragma once

#include <string>

#include "tests/window/XDisplay.h"

namespace velmor::testing {

// Real keys (XTEST) on one X server, to the window that has its keyboard:
// any key by its X name, with Shift or Ctrl held, and the letters of a
// Russian keyboard, which the servers' US keymap lacks.
class Keyboard {
 public:
  explicit Keyboard(const std::string& display);
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // Gives this window the keyboard, as a window manager does on a click.
  void Focus(XWindowId window) const;
  // Presses and lets go of the key of this X name ("Tab", "Next", "q").
  void Press(const std::string& key, bool shift = false, bool control = false) const;
  // Types a Cyrillic capital (UTF-8), as a Russian layout gives it: its
  // key is given the letter for the time of the press.
  void Cyrillic(const std::string& letter) const;

 private:
  void* display_;
};

// The US key that carries this Russian letter (UTF-8, either case) on a
// standard ЙЦУКЕН keyboard, by its X name; empty for anything else.
std::string LatinKeyOf(const std::string& letter);

}  // namespace velmor::testing
