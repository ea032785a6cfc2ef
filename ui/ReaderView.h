#pragma once

#include <optional>

#include "vcl/AnsiString.h"
#include "vcl/Controls.h"

// What a control is to a screen reader, as data no platform's accessibility
// names: its role, name, value, states and action. Each front-end turns it
// into its platform's terms by one table (qtview/AccessibleRoles,
// winview/AccessibleRoles), so that Orca and an MSAA reader hear the same
// control whichever window draws it.
namespace ui {

enum class ReaderRole {
  Frame,       // the form: the window the game is in
  PushButton,  // a speed button, a clickable image
  StaticText,  // a label, a static text (the word so far)
  Panel,       // a panel: a page, the success panel
  EditBox,     // the finder's boxes
  Graphic,     // shapes, bevels, pictures, the hidden word list: decoration
  Alert,       // what carries the announcements
};

struct ReaderStates {
  bool pressed = false;      // held down, by the pointer or a key
  bool unavailable = false;  // greyed, or under something that covers it
  bool invisible = false;    // not shown, or nothing a reader could use
  bool focusable = false;    // the keys can give it the focus now (a Tab stop)
  bool focused = false;      // it has the keyboard focus
  bool read_only = false;    // an edit box the player cannot type into

  bool operator==(const ReaderStates&) const = default;
};

struct ReaderView {
  ReaderRole role = ReaderRole::Graphic;
  vcl::AnsiString name;         // ui::ControlName
  vcl::AnsiString description;  // ui::ControlDescription
  // An edit box's: what the box shows (ui::ShownText), never more; nothing
  // for what holds no value.
  std::optional<vcl::AnsiString> value;
  ReaderStates states;
  // The name of its default action («Нажать»), which ui::PressControl does;
  // empty when it has none.
  vcl::AnsiString default_action;
  // Whether its press is announced (ui::AnnouncedControls), once the press
  // has run, in the words of ui::WhatPressChanged.
  bool press_announced = false;
};

// What only the front-end knows of a control now.
struct ReaderContext {
  // It has the keyboard focus; for the form, the window has it and no
  // control does.
  bool focused = false;
  // The pointer or a key holds it down (ui::ControlState::down).
  bool held_down = false;
  // The window is on the screen; nothing in a window not shown is.
  bool window_shown = true;
};

// The view of a record of the form, or of the form itself.
ReaderView ReaderViewOf(const vcl::TControl& control, const ReaderContext& context = {});

// The view of what carries the announcements, which has said `message`
// last: an alert named by it, out of sight until it has said something.
ReaderView AnnouncerView(const vcl::AnsiString& message);

// The default action of what has a press, «Нажать».
const vcl::AnsiString& PressActionName();

}  // namespace ui
