/*
 * Keeps which control has the focus, null standing for the board, and calls the listeners when
 * MoveTo changes it; edit boxes follow the parking, drawn controls follow Check.
 */
#include "webview/PageFocus.h"

namespace webview {
namespace {

bool IsBox(const vcl::TControl* control) {
  return control && control->Kind() == vcl::ControlKind::Edit;
}

}  // namespace

ui::FocusAt PageFocus::At() const {
  if (!focused_) return {};
  return {IsBox(focused_) ? ui::FocusAt::Place::EditBox : ui::FocusAt::Place::Control, focused_};
}

void PageFocus::MoveTo(vcl::TControl* control) {
  if (focused_ == control) return;
  // Set before the listeners run, so that one asking Focused() or At() gets the new control; the
  // return above keeps a repeated move silent.
  focused_ = control;
  for (const auto& moved : moved_) moved();
}

void PageFocus::Check() {
  // A box's focus is parked and given back as it hides and shows.
  if (focused_ && !IsBox(focused_)) MoveTo(ui::FocusAfterChange(form_, focused_));
}

void PageFocus::ShowingChanged() {
  const ui::FocusParking::Step step =
      parking_.ShowingChanged(IsBox(focused_) ? focused_ : nullptr, focused_ == nullptr);
  if (step.what == ui::FocusParking::Step::ToWindow) MoveTo(nullptr);
  if (step.what == ui::FocusParking::Step::BackToControl) MoveTo(step.control);
}

bool PageFocus::MousePressed() {
  if (!focused_ || focused_->Kind() == vcl::ControlKind::Edit) return false;
  focused_ = nullptr;
  return true;
}

}  // namespace webview
