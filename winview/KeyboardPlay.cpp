/*
 * Turns key messages and typed characters into ui::KeyEvent values that meet in Carry, where a
 * command is chosen from the event and the present focus and then carried out; the result tells
 * the caller whether the key was taken.
 */
#include "winview/KeyboardPlay.h"

#include "ui/Announcements.h"
#include "ui/ControlTraits.h"
#include "winview/Accessible.h"

namespace winview {
namespace {

bool Held(int key) {
  return GetKeyState(key) < 0;
}

ui::Key KeyOf(WPARAM key) {
  switch (key) {
    case VK_BACK:
      return ui::Key::Backspace;
    case VK_RETURN:
      return ui::Key::Enter;
    case VK_SPACE:
      return ui::Key::Space;
    case VK_TAB:
      return ui::Key::Tab;
    case VK_PRIOR:
      return ui::Key::PageUp;
    case VK_NEXT:
      return ui::Key::PageDown;
    case VK_F2:
      return ui::Key::F2;
    case 'N':
      return ui::Key::N;
    case 'Q':
      return ui::Key::Q;
    default:
      return ui::Key::Other;
  }
}

// The modifiers held as the key came.
ui::KeyEvent WithModifiers(ui::KeyEvent key) {
  key.shift = Held(VK_SHIFT);
  key.control = Held(VK_CONTROL);
  // A held Windows key counts as Alt, so Win+N does not pass for a plain N.
  key.alt = Held(VK_MENU) || Held(VK_LWIN) || Held(VK_RWIN);
  return key;
}

}  // namespace

KeyboardPlay::KeyboardPlay(vcl::TForm& form, HWND window, KeyboardFocus& focus)
    : form_(form), window_(window), focus_(focus) {}

ui::KeyEvent KeyboardPlay::FromKeyDown(WPARAM key, LPARAM flags) {
  ui::KeyEvent event = WithModifiers({KeyOf(key)});
  // Bit 30 is set when the key was already down: flags of 0x40000001 mean an auto-repeat,
  // 0x00000001 a first press.
  event.repeat = (flags & (LPARAM{1} << 30)) != 0;
  return event;
}

bool KeyboardPlay::KeyDown(HWND target, WPARAM key, LPARAM flags) {
  return Carry(FromKeyDown(key, flags), target);
}

bool KeyboardPlay::Typed(char32_t character) {
  ui::KeyEvent key = WithModifiers({});
  key.typed = character;
  return Carry(key, window_);
}

bool KeyboardPlay::Carry(const ui::KeyEvent& key, HWND target) {
  // The focus is looked up before CarryOut runs, so the command suits the place the key was sent
  // to even if it then moves the focus.
  const ui::KeyHost host{[this](vcl::TControl& control, bool) { focus_.MoveTo(control); },
                         [this] { Announce(form_, window_, ui::SayBoard(form_)); },
                         {}};
  return ui::CarryOut(ui::CommandFor(form_, key, focus_.At(target)), key, host);
}

}  // namespace winview
