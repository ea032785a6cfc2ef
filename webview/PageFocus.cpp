#include "webview/PageFocus.h"

namespace webview {

ui::FocusAt PageFocus::At() const {
  if (!focused_) return {};
  return {ui::FocusAt::Place::Control, focused_};
}

void PageFocus::Check() {
  if (focused_) focused_ = ui::FocusAfterChange(form_, focused_);
}

}  // namespace webview
