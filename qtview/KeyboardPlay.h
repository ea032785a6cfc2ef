#pragma once

#include <QKeyEvent>
#include <QWidget>

#include "vcl/AnsiString.h"
#include "vcl/Form.h"

namespace qtview {

// Playing from the keyboard, through the very handlers the mouse calls, so
// that every rule of play holds unchanged. While no edit box has the focus:
// a character presses the enabled tile with the lowest number that carries
// it as a capital or in lower case (a lower-case entry of the word file is
// dealt as it stands), in Windows-1251; where none does, a Latin letter or
// one of ` [ ] ; ' , . stands for the Russian letter on the same key of the
// standard Russian layout, in either case too; Backspace is Del. Ctrl+N
// deals a new game and Ctrl+Q quits, from any page; Enter in the letters box
// presses "Ввести". Nothing happens to keys the board cannot take (the success
// panel covers it, Del is off).
class KeyboardPlay {
 public:
  explicit KeyboardPlay(vcl::TForm& form);

  // A key pressed in the window, `target` being the widget Qt sends it to;
  // true when it was taken here.
  bool KeyPressed(const QWidget* target, const QKeyEvent& event);

  // The Russian letter on the key that gives `typed` on a US keyboard, as a
  // Windows-1251 byte; 0 for other characters (ui::RussianLetterOnKey).
  static char RussianLetterOnKey(QChar typed);

 private:
  // Which tile the text presses is ui::TileForTyped's to say.
  bool Typed(const QString& text);
  // Runs a control's OnClick if it is enabled (and shown, if asked).
  bool Click(vcl::TControl* control, bool only_if_shown = true);

  vcl::TForm& form_;
  vcl::TControl* del_;
  vcl::TControl* new_game_;
  vcl::TControl* quit_;
  vcl::TControl* find_;
  vcl::TControl* success_;
  vcl::TControl* letters_;
};

}  // namespace qtview
