#pragma once

#include "vcl/Controls.h"
#include "winview/Win32.h"

namespace winview {

// An edit box's own window (an EDIT child of the form's window) answers
// WM_GETOBJECT for OBJID_CLIENT with the system's object for it, named by
// the label in front of it, for a reader that walks the windows; 0 when the
// system has none, and the box's procedure leaves the message to the EDIT
// class. Its value is the box's text, which is what the box shows.
LRESULT AnswerEditGetObject(const vcl::TControl& record, HWND box, WPARAM wparam, LPARAM lparam);

}  // namespace winview
