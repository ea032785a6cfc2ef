#pragma once

#include <string>

#include "vcl/Controls.h"

// What a control of the form is to a Windows screen reader: its role, its
// state and its default action, as Microsoft Active Accessibility counts
// them, from its record and ui/ControlTraits.h, so that a reader offers
// nothing the mouse and the keys could not do.
namespace winview {

// ROLE_SYSTEM_PUSHBUTTON for what has a press, STATICTEXT for labels and the
// word so far, PANE for panels, TEXT for edit boxes and the word list,
// GRAPHIC for shapes, bevels and pictures; CLIENT for the form itself.
long AccessibleRole(const vcl::TControl& control);

// STATE_SYSTEM_ flags as the control stands now: INVISIBLE when it is not
// showing, is a blank tile or only decorates; UNAVAILABLE when it or a parent
// is disabled, or when something shown covers what could be pressed (the
// success panel over the tiles); FOCUSABLE for what Tab could reach;
// READONLY for text no one can change.
long AccessibleState(const vcl::TControl& control);

// Whether the control has a press: a dealt button or a clickable image,
// whether or not it can be pressed now.
bool HasPress(const vcl::TControl& control);
// The name of that press, «Нажать».
const std::wstring& PressName();

}  // namespace winview
