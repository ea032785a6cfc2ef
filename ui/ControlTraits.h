#pragma once

#include <vector>

#include "vcl/Controls.h"

// What a control is to the keys and to a screen reader, from its record.
// Screen readers, Tab and Space must agree on these, or a reader would offer
// a button that the keys cannot reach, or the other way round.
namespace ui {

// A button or a clickable image: something with a press.
bool Pressable(const vcl::TControl& control);
// A tile the deal left blank: there is nothing to press or to hear.
bool Blank(const vcl::TControl& control);
// Shapes, bevels, pictures that only decorate and the hidden word list:
// nothing a reader could use.
bool Decorative(const vcl::TControl& control);
// The children of a control in the order they are drawn, back to front:
// those drawn on the parent first, then its windowed controls, each group in
// creation order.
std::vector<vcl::TControl*> PaintOrder(const vcl::TControl& parent);
// Whether something shown above `control` hides its centre (the success
// panel over the tiles and Del): a later sibling in PaintOrder, of the
// control or of any of its parents, whose bounds hold the centre pixel
// ((width - 1) / 2, (height - 1) / 2 from its corner).
bool Covered(const vcl::TControl& control);
// Whether a control can be pressed or take the keyboard focus now: shown and
// enabled together with every parent below the form (the form's own window
// is whatever shows it), not blank, not covered.
bool CanTakeFocus(const vcl::TControl& control);
// How far a press reaches. Every press, by the mouse, the keys or a screen
// reader, reaches a control as the player meets it: one that can take the
// focus. A command key (Ctrl+N, Ctrl+Q) presses its button wherever that
// button's page is, hidden or not; the button itself must still be shown on
// its page, enabled and not covered.
enum class PressReach { Shown, AnyPage };
// Whether a press would reach `control` now: a button or a clickable image,
// within `reach`.
bool CanPress(const vcl::TControl& control, PressReach reach = PressReach::Shown);
// Presses a button or a clickable image as a click does, if a press reaches
// it; true if it was pressed. The one press rule of every path.
bool PressControl(vcl::TControl& control, PressReach reach = PressReach::Shown);

}  // namespace ui
