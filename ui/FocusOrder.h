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

}  // namespace ui
