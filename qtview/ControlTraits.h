#pragma once

#include <QWidget>

#include "vcl/Controls.h"

namespace qtview {

// What the control behind a widget is to a screen reader and to the keys:
// ui/ControlTraits.h asked about the record the widget draws, so that every
// front-end agrees. A widget of the window's own has no record; it covers
// nothing and has nothing to press.

// The record a widget draws; nullptr for the window's own widgets.
vcl::TControl* RecordOf(const QWidget* widget);
// A button or a clickable image: something with a press.
bool Pressable(const QWidget* widget);
// A tile the deal left blank: there is nothing to press or to hear.
bool Blank(const QWidget* widget);
// Shapes, bevels, pictures that only decorate, the hidden word list and the
// window's own widgets that take no input: nothing a reader could use.
bool Decorative(const QWidget* widget);
// Whether something the window shows above `control` hides it (the success
// panel over the tiles and Del).
bool Covered(const QWidget* control);
// Whether a control can be pressed or take the keyboard focus now.
bool CanTakeFocus(const QWidget* control);
// Presses a button or a clickable image as a click does, if it is shown,
// enabled, dealt and not covered; true if it was pressed.
bool PressControl(QWidget* control);

}  // namespace qtview
