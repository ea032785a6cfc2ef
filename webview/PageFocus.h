#pragma once

#include <functional>
#include <vector>

#include "ui/EditRules.h"
#include "ui/KeyCommands.h"
#include "vcl/Form.h"

// The keyboard focus of the page's board: on a control the canvas draws, on
// one of the finder's boxes (the page's own inputs) or on the board itself.
// Where it goes is ui::CommandFor's, ui::FocusAfterChange's and
// ui::FocusParking's to say; this carries it out, and whoever keeps the
// page's real focus with it (webview/PageReader) hears every move. The mark
// shows only once the keys have moved the focus.
namespace webview {

class PageFocus {
 public:
  explicit PageFocus(vcl::TForm& form) : form_(form) {}

  ui::FocusAt At() const;
  // The control that has the focus; nullptr for the board.
  vcl::TControl* Focused() const { return focused_; }
  // `control` takes the focus; nullptr gives it to the board.
  void MoveTo(vcl::TControl* control);
  void MoveTo(vcl::TControl& control) { MoveTo(&control); }
  // Once a press has run: a drawn control that can take the focus no more
  // hands it on as ui::FocusAfterChange says.
  void Check();
  // Something was shown or hidden: a box that hid gives the focus to the
  // board, and gets it back when it shows again (ui::FocusParking).
  void ShowingChanged();
  bool Marked(const vcl::TControl& control) const { return focused_ == &control; }
  // A mouse or finger press takes the focus off the drawn controls (an edit
  // box keeps it); true when a mark went with it.
  bool MousePressed();

  // Heard after every move of the focus.
  void OnMoved(std::function<void()> moved) { moved_.push_back(std::move(moved)); }

 private:
  vcl::TForm& form_;
  vcl::TControl* focused_ = nullptr;
  ui::FocusParking parking_;
  std::vector<std::function<void()>> moved_;
};

}  // namespace webview
