#pragma once

#include <functional>

#include "vcl/Controls.h"
#include "vcl/Form.h"
#include "winview/Announcer.h"
#include "winview/EditAccessible.h"
#include "winview/Win32.h"

// The window's controls for Windows screen readers and other assistive
// tools (Microsoft Active Accessibility). The window draws its controls
// itself, so no child window stands for them: the window's client area
// answers for them, as an accessible object (FormAccessible) whose children
// are simple elements, one for each control of the form, numbered 1, 2, ...
// in creation order. A child's number stays the control's for the window's
// life, so that events can name it. One more child, after the controls,
// carries what is announced (Announcer). The edit boxes' own windows answer
// for themselves (EditAccessible).
namespace winview {

class KeyboardFocus;

// WM_GETOBJECT: for OBJID_CLIENT, the window's accessible object, as
// LresultFromObject hands it to the asking process; 0 for anything else, and
// the window procedure then leaves the message to DefWindowProc. The object
// is made on the first request and kept for the window's life; the form and
// `focus`, which tells the focused control, must outlive the window, and
// `held_down` tells whether the mouse holds a control down.
LRESULT AnswerGetObject(vcl::TForm& form, const KeyboardFocus& focus,
                        const std::function<bool(const vcl::TControl&)>& held_down, HWND window,
                        WPARAM wparam, LPARAM lparam);

// The window is going (WM_DESTROY): its object lets go of the form and
// every tool that holds it is cut off. Calls that come after answer that
// the object is gone, as they do once the window no longer exists.
void ForgetAccessible(HWND window);

// The child number of a control of `form`: 1 for the first control it
// created; CHILDID_SELF (0) for the form itself or a control not its own.
long AccessibleChildId(const vcl::TForm& form, const vcl::TControl& control);
// The announcing child's number: the one after the form's last control.
long AnnouncerChildId(const vcl::TForm& form);

}  // namespace winview
