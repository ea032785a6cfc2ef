#include "winview/KeyboardPlay.h"

#include "ui/ControlTraits.h"
#include "ui/TileKeys.h"

namespace winview {
namespace {

bool Held(int key) {
  return GetKeyState(key) < 0;
}

// The game menu's commands work from every page: their buttons need not
// be shown, only enabled.
bool Command(vcl::TControl* button) {
  if (!button || !button->Enabled() || !button->OnClick) return false;
  button->OnClick(button);
  return true;
}

}  // namespace

KeyboardPlay::KeyboardPlay(vcl::TForm& form, const EditBoxes& boxes) : form_(form), boxes_(boxes) {}

bool KeyboardPlay::KeyDown(HWND target, WPARAM key) {
  const bool control = Held(VK_CONTROL);
  const bool other_modifiers = Held(VK_MENU) || Held(VK_LWIN) || Held(VK_RWIN);
  if (control && !other_modifiers) {
    if (key == 'N') return Command(form_.FindControl("SpeedButton18"));
    if (key == 'Q') return Command(form_.FindControl("SpeedButton19"));
  }
  if (const vcl::TControl* box = boxes_.RecordOf(target)) {
    if (key == VK_RETURN && !control && !other_modifiers && box == form_.FindControl("Edit1")) {
      if (vcl::TControl* find = form_.FindControl("SpeedButton20")) return ui::PressControl(*find);
    }
    return false;  // the box's own keys
  }
  if (control || other_modifiers) return false;
  if (key == VK_BACK) {
    // Del takes back a letter unless the success panel covers it; the key
    // is the board's either way.
    if (vcl::TControl* del = form_.FindControl("SpeedButton17")) ui::PressControl(*del);
    return true;
  }
  return false;
}

bool KeyboardPlay::Typed(char32_t character) {
  if (Held(VK_CONTROL) || Held(VK_MENU)) return false;
  vcl::TControl* tile = ui::TileForTyped(form_, character);
  return tile && ui::PressControl(*tile);
}

}  // namespace winview
