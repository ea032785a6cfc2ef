#pragma once

#include <string>
#include <vector>

#include "vcl/Form.h"

// Where Tab and Shift+Tab take the keyboard focus, from the records.
namespace ui {

// The controls by name in the order Tab goes through them: the success
// panel, the tiles, Del, the game menu's buttons, the finder's boxes and
// button, the pager's arrows, the close box.
const std::vector<std::string>& FocusOrder();

// Those of them that Tab reaches now (CanTakeFocus), in order.
std::vector<vcl::TControl*> TabStops(const vcl::TForm& form);

// The stop after (or before) `current`, going round; the first (or last)
// one when `current` is nullptr or no stop. nullptr when there is none.
vcl::TControl* NextTabStop(const vcl::TForm& form, const vcl::TControl* current, bool forward);

// Where the focus goes on when a press used up or hid the focused control
// `left` (a pressed tile, an emptied Del): to the success panel when it has
// come to cover the board, else to the first stop after `left` in the order,
// going round. nullptr when there is no stop.
vcl::TControl* StopAfterUsedUp(const vcl::TForm& form, const vcl::TControl* left);

}  // namespace ui
