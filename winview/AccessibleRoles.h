#pragma once

#include "ui/ReaderView.h"

// What a control is to a screen reader (ui/ReaderView.h), as Microsoft
// Active Accessibility counts it, by one table for the roles and one for the
// states; qtview/AccessibleRoles does the same for Qt from the same view.
namespace winview {

// ROLE_SYSTEM_: CLIENT for the form (its window's client area), PUSHBUTTON,
// STATICTEXT, PANE, TEXT for the edit boxes, GRAPHIC, ALERT for the
// announcements.
long AccessibleRole(ui::ReaderRole role);

// STATE_SYSTEM_ flags of the view's states, with those the role implies on
// Windows (static text and alerts are READONLY, as the system's own are).
long AccessibleState(const ui::ReaderView& view);

}  // namespace winview
