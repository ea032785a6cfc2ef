#pragma once

#include "vcl/AnsiString.h"
#include "vcl/Controls.h"

// What a screen reader calls a control, from its record, in Windows-1251.
// Every front-end names the controls from here, so that a player hears the
// same words whichever window draws the board.
namespace ui {

// The name a reader says for `control`: a speed button's or a clickable
// image's AccessibleName (the description's text between quotes), else a
// button's caption; a label's or a static text's caption; a panel's
// caption, or that of its one label when it has none of its own; an edit
// box's label, without its colon; the close box and the pager's arrows their
// Russian names. Empty for what says nothing (shapes, bevels, the hidden
// word list, a blank tile).
vcl::AnsiString ControlName(const vcl::TControl& control);
// What a reader says after the name, when asked for more: the record's Hint
// (the description's text between quotes), as a tooltip would show it;
// empty when it has none.
vcl::AnsiString ControlDescription(const vcl::TControl& control);

// The label in front of an edit box, which names it; nullptr when the box has
// none (or `edit` is no edit box of the form).
const vcl::TControl* LabelOf(const vcl::TControl& edit);
// The edit box that `label` names; nullptr when it names none.
const vcl::TControl* EditLabelledBy(const vcl::TControl& label);

}  // namespace ui
