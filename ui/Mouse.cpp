/*
 * Turns mouse events into outcomes that a front-end acts on, and leaves the records alone until
 * Carry runs the calls an outcome lists. Each button has its own slot in presses_ for what its
 * press began on; Press fills the slot, Release empties it, and Move reads it to decide where a
 * drag belongs. With no button held, the hit test and the control under the point decide instead.
 * Hover, capture and the inside flag are shared between events, so looks asked of StateOf are
 * right only once the event has been handed in. Controls are kept as raw pointers between events.
 */
#include "ui/Mouse.h"

#include <algorithm>

#include "ui/ControlPlaces.h"
#include "ui/ControlTraits.h"
#include "vcl/Messages.h"

namespace ui {
namespace {

using vcl::ControlKind;
using vcl::TMouseButton;

// Shown and enabled with every parent: a control the mouse can press.
bool Takes(const vcl::TControl& control) {
  // Starts at the control itself, so one hidden or disabled panel is enough to refuse all it
  // contains.
  for (const vcl::TControl* c = &control; c; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

// The right and bottom edges are outside: a control at left 10 with width 20 takes x from 10 to
// 29.
bool Inside(const vcl::TControl& control, MousePoint at) {
  const vcl::TRect r = WindowRect(control);
  return at.x >= r.left && at.y >= r.top && at.x < r.left + r.width && at.y < r.top + r.height;
}

RecordCall MouseCall(RecordCall::Kind kind, vcl::TControl& control, TMouseButton button,
                     vcl::TShiftState shift, MousePoint at) {
  // The place may be negative or past the size when the mouse was dragged off: with the control at
  // left 40, a release at x 35 gives -5.
  const vcl::TRect r = WindowRect(control);
  return {kind, &control, button, shift, at.x - r.left, at.y - r.top};
}

constexpr TMouseButton kButtons[] = {TMouseButton::Left, TMouseButton::Right, TMouseButton::Middle};

}  // namespace

// Handlers are looked up as each call runs, so an earlier call may change what a later one finds.
// The controls must still exist by then.
void Carry(const std::vector<RecordCall>& calls) {
  for (const RecordCall& call : calls) {
    vcl::TControl& c = *call.control;
    switch (call.kind) {
      case RecordCall::Kind::Press:
        PressControl(c);
        break;
      case RecordCall::Kind::MouseDown:
        if (c.OnMouseDown) c.OnMouseDown(&c, call.button, call.shift, call.x, call.y);
        break;
      case RecordCall::Kind::MouseUp:
        if (c.OnMouseUp) c.OnMouseUp(&c, call.button, call.shift, call.x, call.y);
        break;
    }
  }
}

Mouse::Mouse(vcl::TForm& form) : form_(form) {}

// The left button's slot is 0, which other methods read directly as presses_[0]; keep the two in
// step.
Mouse::Hold& Mouse::PressOf(TMouseButton button) {
  switch (button) {
    case TMouseButton::Right:
      return presses_[1];
    case TMouseButton::Middle:
      return presses_[2];
    default:
      return presses_[0];
  }
}

bool Mouse::AnyHeld() const {
  return std::any_of(presses_.begin(), presses_.end(),
                     [](const Hold& p) { return p.held != Held::Nothing; });
}

Mouse::Area Mouse::AreaAt(MousePoint at) {
  // The cut is asked first, so the form's hit test never sees a point that is cut away.
  if (cut_ && cut_(at)) return Area::None;
  // The form's own hit test, which counts from its place on the screen.
  vcl::TMessage message{vcl::WM_NCHITTEST,
                        vcl::MakeLParam(form_.Bounds.left + at.x, form_.Bounds.top + at.y), 0};
  form_.Dispatch(message);
  if (message.Result == vcl::HTCAPTION) return Area::Strip;
  return message.Result == vcl::HTCLIENT ? Area::Client : Area::None;
}

// A disabled control on top gives nullptr, not the control beneath it.
vcl::TControl* Mouse::Target(MousePoint at) const {
  vcl::TControl* control = ControlAt(form_, at.x, at.y);
  return control && Takes(*control) ? control : nullptr;
}

// Both the old and the new control need painting. With no change nothing is added, which keeps a
// run of moves over one button from repainting it.
void Mouse::SetHovered(vcl::TControl* control, MouseOutcome& outcome) {
  if (control == hovered_) return;
  if (hovered_) outcome.repaint.push_back(hovered_);
  hovered_ = control;
  if (hovered_) outcome.repaint.push_back(hovered_);
}

void Mouse::Hover(MousePoint at, MouseOutcome& outcome) {
  vcl::TControl* under = AreaAt(at) == Area::Client ? Target(at) : nullptr;
  SetHovered(under && under->Kind() == ControlKind::SpeedButton ? under : nullptr, outcome);
}

void Mouse::Drop(TMouseButton button, MouseOutcome& outcome) {
  Hold& press = PressOf(button);
  if (press.held == Held::Button) {
    // Must come before the slot is cleared, which loses the control.
    outcome.repaint.push_back(press.control);
    SetHovered(nullptr, outcome);
  }
  press = {};
}

MouseOutcome Mouse::Press(MousePoint at, TMouseButton button, vcl::TShiftState shift) {
  MouseOutcome outcome = PressHere(at, button, shift);
  // Read from the left slot after any press, so a right press during a window move still reports
  // the move as going on.
  outcome.follow = presses_[0].held == Held::Strip;
  return outcome;
}

MouseOutcome Mouse::PressHere(MousePoint at, TMouseButton button, vcl::TShiftState shift) {
  MouseOutcome outcome;
  Hold& press = PressOf(button);
  // Forgets an earlier press of this button whose release never came.
  press = {};
  // While a press on the strip moves the window, the other buttons are
  // the move's.
  if (button != TMouseButton::Left && presses_[0].held == Held::Strip) {
    press.held = Held::Window;
    return outcome;
  }
  switch (AreaAt(at)) {
    case Area::None:
      outcome.taken = false;
      return outcome;
    case Area::Strip:
      press.held = Held::Strip;
      outcome.start_move = button == TMouseButton::Left;
      return outcome;
    case Area::Client:
      break;
  }
  // Set before the control is looked at, so each early return below leaves a press whose release
  // is the window's too.
  press.held = Held::Window;
  vcl::TControl* under = ControlAt(form_, at.x, at.y);
  // Tested before Takes, so an edit box goes to the native box even when it is disabled.
  if (under && under->Kind() == ControlKind::Edit) {
    press.held = Held::Native;
    outcome.taken = false;
    return outcome;
  }
  vcl::TControl* control = under && Takes(*under) ? under : nullptr;
  if (!control) return outcome;
  if (control->Kind() == ControlKind::SpeedButton) {
    if (button != TMouseButton::Left) return outcome;
    press = {Held::Button, control, false};
    inside_held_ = true;
    outcome.capture = captured_ = true;
    SetHovered(control, outcome);
    outcome.repaint.push_back(control);
    return outcome;
  }
  if (control->Kind() != ControlKind::Image) return outcome;
  // Only a left press arms the click; other buttons bring just the down and up calls.
  press = {Held::Image, control, button == TMouseButton::Left};
  if (button == TMouseButton::Left) outcome.capture = captured_ = true;
  outcome.calls.push_back(MouseCall(RecordCall::Kind::MouseDown, *control, button, shift, at));
  return outcome;
}

MouseOutcome Mouse::DoubleClick(MousePoint at, TMouseButton button, vcl::TShiftState shift) {
  MouseOutcome outcome;
  // An empty slot means the press was not sent first, so it is made here; otherwise its calls have
  // already been given and must not be repeated.
  if (PressOf(button).held == Held::Nothing) outcome = Press(at, button, shift);
  Hold& press = PressOf(button);
  // Only images look at this flag, so a speed button still gets its second press.
  press.click_armed = false;
  outcome.taken = press.held != Held::Native && (press.held != Held::Nothing || outcome.taken);
  outcome.follow = presses_[0].held == Held::Strip;
  return outcome;
}

MouseOutcome Mouse::Move(MousePoint at, vcl::TShiftState shift) {
  MouseOutcome outcome;
  // A press whose button is up by now was let go where the window did not
  // hear it (the system took the mouse to move the window): it is over.
  for (TMouseButton button : kButtons) {
    if (!(shift & vcl::ButtonFlag(button)) && PressOf(button).held != Held::Nothing) {
      Drop(button, outcome);
    }
  }
  const Hold& left = presses_[0];
  if (left.held == Held::Strip) {
    outcome.follow = true;
    return outcome;
  }
  if (left.held == Held::Button) {
    const bool inside = Inside(*left.control, at);
    // Repaints only when the mouse crosses the button's edge, since the pressed look changes there
    // alone.
    if (inside != inside_held_) {
      inside_held_ = inside;
      outcome.repaint.push_back(left.control);
    }
    SetHovered(inside ? left.control : nullptr, outcome);
    return outcome;
  }
  if (AnyHeld()) {
    outcome.taken = std::none_of(presses_.begin(), presses_.end(),
                                 [](const Hold& p) { return p.held == Held::Native; });
    return outcome;
  }
  const Area area = AreaAt(at);
  if (area != Area::None) {
    outcome.pointer = area == Area::Strip ? PointerShape::Arrow : PointerShape::Program;
  }
  const vcl::TControl* under = ControlAt(form_, at.x, at.y);
  outcome.taken = area != Area::None && !(under && under->Kind() == ControlKind::Edit);
  Hover(at, outcome);
  return outcome;
}

MouseOutcome Mouse::Release(MousePoint at, TMouseButton button, vcl::TShiftState shift) {
  MouseOutcome outcome;
  // A copy, because the slot is emptied on the next line while the press is still needed below.
  const Hold press = PressOf(button);
  PressOf(button) = {};
  if (button == TMouseButton::Left && captured_) {
    outcome.release_capture = true;
    captured_ = false;
  }
  switch (press.held) {
    case Held::Nothing: {
      const vcl::TControl* under = ControlAt(form_, at.x, at.y);
      outcome.taken = AreaAt(at) != Area::None && !(under && under->Kind() == ControlKind::Edit);
      break;
    }
    case Held::Native:
      outcome.taken = false;
      break;
    case Held::Window:
    case Held::Strip:
      break;
    case Held::Button:
      // Painted wherever the release falls, as the button is no longer held.
      outcome.repaint.push_back(press.control);
      if (Inside(*press.control, at)) {
        outcome.calls.push_back({RecordCall::Kind::Press, press.control});
      }
      break;
    case Held::Image: {
      const bool inside = Inside(*press.control, at);
      // The press is put back, so it still counts as held. It ends with a release inside the
      // image, or with the next Move whose flags lack the button.
      if (button != TMouseButton::Left && !inside) {
        // Not the image's: its press waits for a release of its own.
        PressOf(button) = press;
        break;
      }
      // A left release outside skips the press but still sends the MouseUp below.
      if (press.click_armed && inside) {
        outcome.calls.push_back({RecordCall::Kind::Press, press.control});
      }
      outcome.calls.push_back(
          MouseCall(RecordCall::Kind::MouseUp, *press.control, button, shift, at));
      break;
    }
  }
  // Let go, the mouse is over whatever lies under it.
  if (!AnyHeld()) Hover(at, outcome);
  outcome.follow = presses_[0].held == Held::Strip;
  return outcome;
}

// Presses stay as they are: a button held when the pointer leaves can still be pressed by a
// release inside it.
MouseOutcome Mouse::Left() {
  MouseOutcome outcome;
  SetHovered(nullptr, outcome);
  outcome.follow = presses_[0].held == Held::Strip;
  return outcome;
}

MouseOutcome Mouse::CaptureLost() {
  MouseOutcome outcome;
  // Cleared so that a later left release does not ask to let go of a mouse already lost.
  captured_ = false;
  Drop(TMouseButton::Left, outcome);
  return outcome;
}

MouseOutcome Mouse::Forget(const vcl::TControl& control) {
  MouseOutcome outcome;
  if (hovered_ == &control) SetHovered(nullptr, outcome);
  Hold& left = presses_[0];
  if (left.held == Held::Button && left.control == &control) {
    // Still held, so that its release is the window's and lets the mouse go.
    left = {Held::Window, nullptr, false};
    outcome.repaint.push_back(&control);
  }
  outcome.follow = left.held == Held::Strip;
  return outcome;
}

ControlState Mouse::StateOf(const vcl::TControl& control) const {
  ControlState state;
  const Hold& left = presses_[0];
  state.down = left.held == Held::Button && left.control == &control && inside_held_;
  // A button held with the mouse inside counts as hovered even after Left has cleared hovered_.
  state.hovered = hovered_ == &control || state.down;
  return state;
}

}  // namespace ui
