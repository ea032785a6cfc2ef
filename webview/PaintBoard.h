#pragma once

#include <functional>

#include "ui/PaintWalk.h"
#include "vcl/Form.h"

namespace webview {

// How a control is to look besides its record (the focus mark).
using StateOf = ui::StateOf;

// Draws the whole form onto the page's canvas at the page's pixel ratio:
// the ground, then every shown control back to front (ui::PaintOrder)
// through ui::DrawControl, each clipped to itself within its parent; then
// the key colour is cut away. Edit boxes and the memo are not drawn.
void PaintBoard(const vcl::TForm& form, const StateOf& state_of);

}  // namespace webview
