#include "webview/PageFocus.h"

namespace webview {

ui::FocusAt PageFocus::At() const {
  if (!focused_) return {};
  return {ui::FocusAt::Place::Control, focused_};
}

void PageFocus::Check() {
  if (focused_) focused_ = ui::FocusAfterChange(form_, focused_);
}

bool PageFocus::MousePressed() {
  if (!focused_ || focused_->Kind() == vcl::ControlKind::Edit) return false;
  focused_ = nullptr;
  return true;
}

}  // namespace webview
