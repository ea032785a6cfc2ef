/*
 * Plays mouse steps against a form through one ui mouse object and keeps what it asked for, to be
 * compared as text. Play works out the point and the held buttons, passes the event on, and Do
 * logs the outcome and carries out its calls. Those calls may hide or grey a control, in which
 * case its Watch has the mouse forget it and Do is entered again from within. Calls and repaints
 * pile up over the whole script, while the last outcome is replaced by the next mouse event.
 */
#include "tests/contract/ScriptedMouse.h"

#include <algorithm>

#include "ui/ControlPlaces.h"

namespace velmor::testing {
namespace {

using vcl::TMouseButton;

// A button that is neither right nor middle is written as left.
const char* Name(TMouseButton button) {
  switch (button) {
    case TMouseButton::Right:
      return "right";
    case TMouseButton::Middle:
      return "middle";
    default:
      return "left";
  }
}

}  // namespace

Step Move(Where at) {
  return {Step::Kind::Move, std::move(at)};
}
Step Press(Where at, TMouseButton button) {
  return {Step::Kind::Press, std::move(at), button};
}
Step DoubleClick(Where at, TMouseButton button) {
  return {Step::Kind::DoubleClick, std::move(at), button};
}
Step Release(Where at, TMouseButton button) {
  return {Step::Kind::Release, std::move(at), button};
}
Step Leave() {
  return {Step::Kind::Leave, {}};
}
Step CaptureLost() {
  return {Step::Kind::CaptureLost, {}};
}
Step LetGoUnseen(TMouseButton button) {
  return {Step::Kind::LetGoUnseen, {}, button};
}
// The name travels in the step's place; the coordinates beside it play no part in hiding.
Step Hide(std::string control) {
  return {Step::Kind::Hide, {std::move(control)}};
}
Step Grey(std::string control) {
  return {Step::Kind::Grey, {std::move(control)}};
}

// As a window watching the records: a control that hides or greys loses
// the mouse.
class ScriptedMouse::Watch : public vcl::ControlObserver {
 public:
  explicit Watch(ScriptedMouse& owner) : owner_(owner) {}
  void ControlChanged(vcl::TControl& control, vcl::ControlProperty what) override {
    // The new value is checked too, so a control being shown or enabled again does not make the
    // mouse forget it.
    const bool gone = (what == vcl::ControlProperty::Visible && !control.Visible()) ||
                      (what == vcl::ControlProperty::Enabled && !control.Enabled());
    // Goes straight to Do and leaves last_ alone, so LastFollows still tells of the event that
    // began the change.
    if (gone) owner_.Do(owner_.mouse_.Forget(control));
  }

 private:
  ScriptedMouse& owner_;
};

ScriptedMouse::ScriptedMouse(vcl::TForm& form) : form_(form), mouse_(form) {
  for (const auto& control : form.Components()) {
    // Held by pointer, so the address given to the control stays good when the vector grows.
    watches_.push_back(std::make_unique<Watch>(*this));
    control->SetObserver(watches_.back().get());
  }
}

ScriptedMouse::~ScriptedMouse() {
  // The form outlives this object, and its controls would otherwise keep pointers to watches
  // destroyed with it.
  for (const auto& control : form_.Components()) control->SetObserver(nullptr);
}

ui::MousePoint ScriptedMouse::PointOf(const Where& at) const {
  // Without a control the coordinates are the window's own; with one they count from its top left
  // corner.
  if (at.control.empty()) return {at.x, at.y};
  const vcl::TControl* control = form_.FindControl(at.control);
  // An unknown name gives a point far outside the window instead of a failure.
  if (!control) return {-1000, -1000};
  const vcl::TRect r = ui::WindowRect(*control);
  // A negative x asks for the middle, whatever y is. A width of 25 gives an offset of 12, the
  // exact middle; a width of 24 gives 11, the left of the two middle pixels.
  if (at.x < 0) return {r.left + (r.width - 1) / 2, r.top + (r.height - 1) / 2};
  return {r.left + at.x, r.top + at.y};
}

void ScriptedMouse::Do(const ui::MouseOutcome& outcome) {
  for (const vcl::TControl* control : outcome.repaint) {
    // A name is kept once, at the place where its repaint was first asked for.
    if (std::find(repainted_.begin(), repainted_.end(), control->Name()) == repainted_.end()) {
      repainted_.push_back(control->Name());
    }
  }
  // Logged before being carried out, since carrying them out can enter Do again; calls that follow
  // from these then stand after them.
  calls_.insert(calls_.end(), outcome.calls.begin(), outcome.calls.end());
  ui::Carry(outcome.calls);
}

void ScriptedMouse::Play(const std::vector<Step>& script) {
  for (const Step& step : script) {
    const ui::MousePoint at = PointOf(step.at);
    const vcl::TShiftState flag = vcl::ButtonFlag(step.button);
    // What the event itself asked, before the calls it brought change the
    // records (and the records' watch asks the mouse again).
    const auto event = [this](const ui::MouseOutcome& outcome) {
      last_ = outcome;
      Do(outcome);
    };
    switch (step.kind) {
      case Step::Kind::Move:
        event(mouse_.Move(at, held_));
        break;
      case Step::Kind::Press:
        // The button joins the held set before the event, so a press reports itself as held. With
        // left down, pressing right passes both.
        held_ |= flag;
        event(mouse_.Press(at, step.button, held_));
        break;
      case Step::Kind::DoubleClick:
        held_ |= flag;
        event(mouse_.DoubleClick(at, step.button, held_));
        break;
      case Step::Kind::Release:
        // Taken out before the event, so a release no longer counts its own button but still shows
        // others that are down.
        held_ &= ~flag;
        event(mouse_.Release(at, step.button, held_));
        break;
      case Step::Kind::Leave:
        event(mouse_.Left());
        break;
      case Step::Kind::CaptureLost:
        event(mouse_.CaptureLost());
        break;
      case Step::Kind::LetGoUnseen:
        // The mouse object is told nothing now; it can notice the missing button from the held set
        // passed with a later step.
        held_ &= ~flag;
        break;
      case Step::Kind::Hide:
        // No mouse event is made here; the mouse hears of it through the control's Watch. The name
        // must exist, as the result is used unchecked.
        form_.FindControl(step.at.control)->SetVisible(false);
        break;
      case Step::Kind::Grey:
        form_.FindControl(step.at.control)->SetEnabled(false);
        break;
    }
  }
}

std::string ScriptedMouse::Calls() const {
  std::string text;
  for (const ui::RecordCall& call : calls_) {
    // Calls are parted by "; ", as in "down Image2 left 3,4; press Next", and no calls give an
    // empty text.
    if (!text.empty()) text += "; ";
    switch (call.kind) {
      case ui::RecordCall::Kind::Press:
        text += "press " + call.control->Name();
        break;
      case ui::RecordCall::Kind::MouseDown:
      case ui::RecordCall::Kind::MouseUp:
        text += call.kind == ui::RecordCall::Kind::MouseDown ? "down " : "up ";
        text += call.control->Name() + " " + Name(call.button) + " " + std::to_string(call.x) +
                "," + std::to_string(call.y);
        break;
    }
  }
  return text;
}

std::string ScriptedMouse::LastFollows() const {
  const ui::MouseOutcome& o = last_;
  // The words come in this fixed order whatever the event, for example "taken capture arrow";
  // other pointer shapes add no word.
  std::string text = o.taken ? "taken" : "passed";
  if (o.capture) text += " capture";
  if (o.release_capture) text += " release";
  if (o.start_move) text += " move";
  if (o.follow) text += " follow";
  if (o.pointer == ui::PointerShape::Arrow) text += " arrow";
  if (o.pointer == ui::PointerShape::Program) text += " program";
  return text;
}

std::string ScriptedMouse::Looks(const std::string& control) const {
  const ui::ControlState state = mouse_.StateOf(*form_.FindControl(control));
  // Down wins over hovered when both are set, and a control with neither gives an empty text.
  if (state.down) return "down";
  return state.hovered ? "hovered" : "";
}

}  // namespace velmor::testing
