#pragma once

#include "vcl/Form.h"

// The word list changed under a board already dealt: in a page, the player
// chose a word file of their own or removed it. The desktop reads its file
// once, before the first deal, so it never meets this.
namespace ui {

// Deals a new game, as the menu's «Новая игра» does, from whichever page
// the pager shows; true when it was dealt. The deal on the board may have
// come from a file now gone, and could no longer be solved, and a file just
// chosen is best seen at once in the deal it can give.
bool DealAfterWordListChanged(vcl::TForm& form);

}  // namespace ui
