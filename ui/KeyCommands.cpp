#include "ui/KeyCommands.h"

#include <utility>

#include "ui/FocusOrder.h"
#include "ui/TileKeys.h"

namespace ui {
namespace {

constexpr const char* kDel = "SpeedButton17";
constexpr const char* kNewGame = "SpeedButton18";
constexpr const char* kQuit = "SpeedButton19";
constexpr const char* kFind = "SpeedButton20";
constexpr const char* kLettersBox = "Edit1";
constexpr const char* kPreviousPage = "Back";
constexpr const char* kNextPage = "Next";

KeyCommand Press(vcl::TControl* target, PressReach reach = PressReach::Shown) {
  if (!target) return {KeyAction::Swallow};
  return {KeyAction::Press, target, reach};
}

// A key held down presses, or says, once: a repeated press would take a
// tile per repeat, and a repeated F2 would break off the sentence again and
// again.
KeyCommand Once(const KeyEvent& key, KeyCommand command) {
  return key.repeat ? KeyCommand{KeyAction::Swallow} : command;
}

}  // namespace

KeyCommand CommandFor(const vcl::TForm& form, const KeyEvent& key, const FocusAt& focus,
                      MenuModifier menu) {
  // The game menu's two commands, from every page and every place.
  const bool menu_held =
      menu == MenuModifier::Control ? key.control && !key.alt : key.alt && !key.control;
  if (menu_held) {
    if (key.key == Key::N) return Press(form.FindControl(kNewGame), PressReach::AnyPage);
    if (key.key == Key::Q) return Press(form.FindControl(kQuit), PressReach::AnyPage);
  }
  if (key.control || key.alt) return {};
  switch (key.key) {
    case Key::Tab: {
      vcl::TControl* next = NextTabStop(form, focus.record, !key.shift);
      if (!next) return {KeyAction::Swallow};
      return {KeyAction::Focus, next};
    }
    case Key::PageDown:
      return Press(form.FindControl(kNextPage));
    case Key::PageUp:
      return Press(form.FindControl(kPreviousPage));
    case Key::F2:
      return Once(key, {KeyAction::SayBoard});
    default:
      break;
  }
  if (focus.place == FocusAt::Place::EditBox) {
    const bool letters = focus.record && focus.record->Name() == kLettersBox;
    if (key.key == Key::Enter && letters) return Press(form.FindControl(kFind));
    return {};  // the box's own keys
  }
  if ((key.key == Key::Space || key.key == Key::Enter) && focus.place == FocusAt::Place::Control &&
      focus.record && Pressable(*focus.record)) {
    return Once(key, Press(focus.record));
  }
  // The board's keys: Del takes a letter back, when it can; the key is the
  // board's either way.
  if (key.key == Key::Backspace) return Press(form.FindControl(kDel));
  if (key.typed) {
    if (vcl::TControl* tile = TileForTyped(form, key.typed)) return Press(tile);
  }
  return {};
}

vcl::AnsiString MenuKeysHint(const vcl::TForm& form, MenuModifier menu) {
  const vcl::AnsiString modifier = menu == MenuModifier::Control ? "Ctrl+" : "Alt+";
  vcl::AnsiString hint;
  for (const auto& [name, letter] : {std::pair{kNewGame, "N"}, std::pair{kQuit, "Q"}}) {
    const vcl::TControl* button = form.FindControl(name);
    if (!button) continue;
    if (!hint.empty()) hint += ", ";
    // "\x97" is the em dash in Windows-1251.
    hint += button->Caption() + " \x97 " + modifier + letter;
  }
  return hint;
}

vcl::TControl* FocusAfterChange(const vcl::TForm& form, vcl::TControl* focused) {
  if (!focused || CanTakeFocus(*focused)) return focused;
  return StopAfterUsedUp(form, focused);
}

bool CarryOut(const KeyCommand& command, const KeyEvent& key, const KeyHost& host) {
  switch (command.action) {
    case KeyAction::Pass:
      return false;
    case KeyAction::Swallow:
      return true;
    case KeyAction::Press:
      PressControl(*command.target, command.reach);
      if (host.pressed) host.pressed();
      return true;
    case KeyAction::Focus:
      host.move_focus(*command.target, key.shift);
      return true;
    case KeyAction::SayBoard:
      host.say_board();
      return true;
  }
  return false;
}

}  // namespace ui
