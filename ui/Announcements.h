#pragma once

#include <string>
#include <vector>

#include "vcl/AnsiString.h"
#include "vcl/Form.h"

// What a screen reader is told about the board, worded from the records;
// each front-end hands the words to its platform's accessibility.
namespace ui {

// The controls whose presses are announced once their OnClick has run,
// whatever path pressed them: the tiles, Del, the game menu's «Новая игра»,
// the finder's «Ввести» and the pager's arrows.
const std::vector<std::string>& AnnouncedControls();

// What a press may change, compared before and after it.
struct Board {
  vcl::AnsiString word, page, dealt;
  bool solved = false;
};
Board TakeBoard(const vcl::TForm& form);

// What the press of the named control changed since `before`, in one
// message: the letter and the word so far, what Del took back, the success,
// a new game's letters, the page the pager turned to, the finder's answer.
// Empty when nothing is to be said.
vcl::AnsiString WhatPressChanged(const vcl::TForm& form, const std::string& control,
                                 const Board& before);

// The board as it stands: the word so far and the letters still to press,
// or the success and the word; and the page with its text when it is not
// the game menu.
vcl::AnsiString SayBoard(const vcl::TForm& form);

}  // namespace ui
