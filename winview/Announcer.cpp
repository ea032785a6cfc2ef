#include "winview/Announcer.h"

// After windows.h, which winview/Announcer.h brings.
#include <oleacc.h>

#include <map>

#include "winview/Accessible.h"

namespace winview {
namespace {

// The last message announced in each window, which its announcing child
// carries as its name.
std::map<HWND, vcl::AnsiString>& Messages() {
  static std::map<HWND, vcl::AnsiString> messages;
  return messages;
}

}  // namespace

void Announce(const vcl::TForm& form, HWND window, const vcl::AnsiString& message) {
  if (message.empty() || !IsWindow(window)) return;
  Messages()[window] = message;
  const long id = AnnouncerChildId(form);
  // The name first: a reader told of the alert reads the new one.
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, id);
  NotifyWinEvent(EVENT_SYSTEM_ALERT, window, OBJID_CLIENT, id);
}

vcl::AnsiString LastAnnouncement(HWND window) {
  const auto it = Messages().find(window);
  return it == Messages().end() ? vcl::AnsiString() : it->second;
}

void ForgetAnnouncements(HWND window) {
  Messages().erase(window);
}

void FocusMoved(const vcl::TForm& form, HWND window, const vcl::TControl* control) {
  if (!IsWindow(window)) return;
  NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT,
                 control ? AccessibleChildId(form, *control) : CHILDID_SELF);
}

PressAnnouncer::PressAnnouncer(vcl::TForm& form, HWND window)
    : presses_(form,
               {[&form, window](const vcl::AnsiString& said) { Announce(form, window, said); },
                {},
                {}}) {}

}  // namespace winview
