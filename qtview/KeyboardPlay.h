#pragma once

#include <QChar>
#include <QKeyEvent>

#include "ui/KeyCommands.h"

namespace qtview {

// The keys as Qt delivers them, turned into the game's (ui::KeyEvent), for
// ui::CommandFor to say what they do: letters by the text they type, on any
// layout; Backspace, Enter (either), Space, Tab and Shift+Tab (Qt's
// Backtab), Page Up and Down, F2, and N and Q for Ctrl+N and Ctrl+Q.
class KeyboardPlay {
 public:
  static ui::KeyEvent FromQt(const QKeyEvent& event);

  // The Russian letter on the key that gives `typed` on a US keyboard, as a
  // Windows-1251 byte; 0 for other characters (ui::RussianLetterOnKey).
  static char RussianLetterOnKey(QChar typed);
};

}  // namespace qtview
