#pragma once

#include "vcl/Form.h"

// Which tile a typed character presses, whatever draws the board.
namespace ui {

// The Russian letter on the key that gives `typed` on a US keyboard (the
// standard ЙЦУКЕН layout; either case), as a Windows-1251 byte; 0 for
// other characters.
char RussianLetterOnKey(char32_t typed);

// The enabled, shown tile with the lowest number that carries `typed` as a
// capital or in lower case (a lower-case entry of the word file is dealt as
// it stands); where none does, the one that carries the Russian letter on
// the same key. The case is the code page's: a character Windows-1251 lacks
// finds no tile. nullptr when no tile takes it, and while the success panel
// shows over the board.
vcl::TControl* TileForTyped(const vcl::TForm& form, char32_t typed);

}  // namespace ui
