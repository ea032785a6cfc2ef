#pragma once

#include "ui/KeyCommands.h"
#include "vcl/Form.h"

// The keyboard focus among the controls the canvas draws: the page's focus
// is on the canvas, and this remembers which control has it. Where it goes
// is ui::CommandFor's and ui::FocusAfterChange's to say; this carries it
// out. The mark shows only once the keys have moved the focus.
namespace webview {

class PageFocus {
 public:
  explicit PageFocus(vcl::TForm& form) : form_(form) {}

  ui::FocusAt At() const;
  void MoveTo(vcl::TControl& control) { focused_ = &control; }
  // Once a press has run: a control that can take the focus no more hands
  // it on as ui::FocusAfterChange says.
  void Check();
  bool Marked(const vcl::TControl& control) const { return focused_ == &control; }
  // A mouse or finger press takes the focus off the drawn controls (an edit
  // box keeps it); true when a mark went with it.
  bool MousePressed();

 private:
  vcl::TForm& form_;
  vcl::TControl* focused_ = nullptr;
};

}  // namespace webview
