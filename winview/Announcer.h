#pragma once

#include "ui/PressAnnouncer.h"
#include "vcl/AnsiString.h"
#include "vcl/Controls.h"
#include "vcl/Form.h"
#include "winview/Win32.h"

// What Windows screen readers are told as the game goes on. The window's
// accessible object has one more child after the controls, which carries
// what is announced: a reader is told of its new name, whatever has the
// focus, as Orca is told of the notification that shows on Linux.
namespace winview {

// Says `message` to screen readers: the window's announcing child takes it
// as its name and shows, and readers are told (EVENT_OBJECT_NAMECHANGE and
// EVENT_SYSTEM_ALERT). Nothing when the message is empty.
void Announce(const vcl::TForm& form, HWND window, const vcl::AnsiString& message);

// The last message announced in `window`; empty before the first.
vcl::AnsiString LastAnnouncement(HWND window);
// The window is going: what it said goes with it.
void ForgetAnnouncements(HWND window);

// The keyboard focus moved to `control` of the window's form (nullptr: to
// the window itself, no control having it): readers are told
// (EVENT_OBJECT_FOCUS on its child).
void FocusMoved(const vcl::TForm& form, HWND window, const vcl::TControl* control);

// Announces in the window what each press changed, when and in the words
// ui::PressAnnouncer decides; the handlers are given back when it goes. It
// must not outlive the form.
class PressAnnouncer {
 public:
  PressAnnouncer(vcl::TForm& form, HWND window);

 private:
  ui::PressAnnouncer presses_;
};

}  // namespace winview
