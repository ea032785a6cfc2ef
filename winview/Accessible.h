#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/Announcements.h"
#include "vcl/AnsiString.h"
#include "vcl/Controls.h"
#include "vcl/Form.h"
#include "winview/Win32.h"

// The window's controls for Windows screen readers and other assistive
// tools (Microsoft Active Accessibility). The window draws its controls
// itself, so no child window stands for them: the window's client area
// answers for them, as an accessible object whose children are simple
// elements, one for each control of the form, numbered 1, 2, ... in
// creation order. A child's number stays the control's for the window's
// life, so that events can name it. One more child, after the controls,
// carries what is announced: a reader is told of its new name, whatever has
// the focus, as Orca is told of the notification that shows on Linux.
namespace winview {

class KeyboardFocus;

// WM_GETOBJECT: for OBJID_CLIENT, the window's accessible object, as
// LresultFromObject hands it to the asking process; 0 for anything else, and
// the window procedure then leaves the message to DefWindowProc. The object
// is made on the first request and kept for the window's life; the form and
// `focus`, which tells the focused control, must outlive the window.
LRESULT AnswerGetObject(vcl::TForm& form, const KeyboardFocus& focus, HWND window, WPARAM wparam,
                        LPARAM lparam);

// An edit box's own window (an EDIT child of the form's window) answers
// WM_GETOBJECT for OBJID_CLIENT with the system's object for it, named by
// the label in front of it, for a reader that walks the windows; 0 when the
// system has none, and the box's procedure leaves the message to the EDIT
// class.
LRESULT AnswerEditGetObject(const vcl::TControl& record, HWND box, WPARAM wparam, LPARAM lparam);

// Says `message` to screen readers: the window's announcing child takes it
// as its name and shows, and readers are told (EVENT_OBJECT_NAMECHANGE and
// EVENT_SYSTEM_ALERT). Nothing when the message is empty.
void Announce(const vcl::TForm& form, HWND window, const vcl::AnsiString& message);

// The keyboard focus moved to `control` of the window's form (nullptr: to
// the window itself, no control having it): readers are told
// (EVENT_OBJECT_FOCUS on its child).
void FocusMoved(const vcl::TForm& form, HWND window, const vcl::TControl* control);

// Announces what each press of the controls of ui::AnnouncedControls
// changed, once its OnClick has run, whatever pressed it (the mouse, the
// keys, a reader's default action); the handlers are given back when it goes.
// It must not outlive the form.
class PressAnnouncer {
 public:
  PressAnnouncer(vcl::TForm& form, HWND window);
  ~PressAnnouncer();
  PressAnnouncer(const PressAnnouncer&) = delete;
  PressAnnouncer& operator=(const PressAnnouncer&) = delete;

 private:
  vcl::TForm& form_;
  std::vector<std::pair<vcl::TControl*, vcl::TNotifyEvent>> wrapped_;
};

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
