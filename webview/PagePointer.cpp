#include "webview/PagePointer.h"

#include "webview/BoardFit.h"
#include "webview/PageCalls.h"

namespace webview {

int ReplyOf(const ui::MouseOutcome& outcome) {
  int reply = 0;
  if (outcome.taken) reply |= kTaken;
  if (outcome.capture) reply |= kCapture;
  if (outcome.release_capture) reply |= kReleaseCapture;
  if (outcome.start_move) reply |= kStartMove;
  if (outcome.follow) reply |= kFollow;
  if (outcome.pointer == ui::PointerShape::Program) reply |= kProgramPointer;
  if (outcome.pointer == ui::PointerShape::Arrow) reply |= kArrowPointer;
  return reply;
}

PagePointer::PagePointer(vcl::TForm& form, PageFocus& focus)
    : form_(form), focus_(focus), mouse_(form) {
  // The canvas takes every press within its rectangle; where the form is
  // cut away its pixels are transparent (the key colour, cut as Windows'
  // colour key cuts it), and a press there is not the game's.
  mouse_.SetCut([this](ui::MousePoint at) {
    return velmor_page_transparent(at.x, at.y, form_.Bounds.width, form_.Bounds.height) != 0;
  });
}

int PagePointer::Event(const PagePointerEvent& event) {
  const ui::MousePoint at = WindowPointOf(event.x, event.y, event.board_width, event.board_height,
                                          form_.Bounds.width, form_.Bounds.height);
  switch (event.kind) {
    case PointerKind::Move:
      return Do(mouse_.Move(at, event.shift));
    case PointerKind::Press:
    case PointerKind::DoubleClick: {
      // A press takes away the mark of a focus the keys moved, as on the
      // desktop: the mouse player gets the board as it was.
      if (focus_.MousePressed()) velmor_page_request_paint();
      return Do(event.kind == PointerKind::Press
                    ? mouse_.Press(at, event.button, event.shift)
                    : mouse_.DoubleClick(at, event.button, event.shift));
    }
    case PointerKind::Release:
      return Do(mouse_.Release(at, event.button, event.shift));
    case PointerKind::Left:
      return Do(mouse_.Left());
    case PointerKind::CaptureLost:
      return Do(mouse_.CaptureLost());
  }
  return 0;
}

void PagePointer::Changed(const vcl::TControl& control, vcl::ControlProperty what) {
  if (what != vcl::ControlProperty::Visible && what != vcl::ControlProperty::Enabled) return;
  if (!control.Showing() || !control.Enabled()) Do(mouse_.Forget(control));
}

int PagePointer::Do(const ui::MouseOutcome& outcome) {
  if (!outcome.repaint.empty()) velmor_page_request_paint();
  ui::Carry(outcome.calls);
  if (!outcome.calls.empty()) {
    focus_.Check();
    velmor_page_request_paint();
  }
  return ReplyOf(outcome);
}

}  // namespace webview
