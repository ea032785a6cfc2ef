#pragma once

#include "game/Random.h"
#include "vcl/AnsiString.h"
#include "vcl/Form.h"

// The game itself. It keeps no state of its own: the board is the form's
// controls, found by name (tiles "SpeedButton1".."SpeedButton16", the
// composed word "s1", Del "SpeedButton17", the success panel "Panel6", the
// word list "M1", the finder's result "Edit2").
namespace velmor {

inline constexpr int kTileCount = 16;

vcl::TControl& Tile(const vcl::TForm& form, int number);
const vcl::TStrings& WordList(const vcl::TForm& form);
// L: the number of tiles with a letter, which is the length of the deal.
size_t LettersDealt(const vcl::TForm& form);

// Clears the board, draws a random entry and deals its first sixteen letters
// onto the tiles in random order.
void NewGame(vcl::TForm& form, Random& random);

// True when every dealt letter is used and the composed word equals an entry
// of the list, both upper-cased by the ASCII rule.
bool IsSolved(const vcl::TForm& form);
// Shows the success panel, which covers the tiles and Del.
void ShowSolved(vcl::TForm& form);

// Lists in Edit2 every entry made of exactly the letters of `letters`.
void FindAnagrams(vcl::TForm& form, const vcl::AnsiString& letters);

}  // namespace velmor
