#pragma once

#include "ui/ControlLooks.h"
#include "ui/Mouse.h"
#include "vcl/Form.h"
#include "webview/PageFocus.h"

// The page's pointer events on the board's canvas, a mouse's or a finger's
// (webview/site/page_pointer.js sends them), turned into ui::Mouse's, and
// what it answers carried out: the records' calls, the looks, the focus;
// what only the page can do (hold the pointer, move the board, show a
// pointer) goes back to it as PointerReply bits.
namespace webview {

class WebPlatform;

enum class PointerKind { Move, Press, DoubleClick, Release, Left, CaptureLost };

// One event: where it came on the board in CSS pixels from the canvas'
// corner, and the canvas' CSS size as the page lays it out (the board's
// scale on the page is its size over the form's).
struct PagePointerEvent {
  PointerKind kind = PointerKind::Move;
  vcl::TMouseButton button = vcl::TMouseButton::Left;
  double x = 0;
  double y = 0;
  double board_width = 0;
  double board_height = 0;
  vcl::TShiftState shift = 0;
};

// What the page is to do after an event, as bits.
enum PointerReply : int {
  kTaken = 1,           // the game's: the browser does nothing more with it
  kCapture = 2,         // hold the pointer for the canvas
  kReleaseCapture = 4,  // let it go
  kStartMove = 8,       // the board moves with the pointer from here
  kFollow = 16,         // and goes on moving with it
  kProgramPointer = 32,
  kArrowPointer = 64,
};

// The outcome as the page's bits.
int ReplyOf(const ui::MouseOutcome& outcome);

class PagePointer {
 public:
  PagePointer(vcl::TForm& form, PageFocus& focus);

  // Does what the event means; returns the page's PointerReply bits.
  int Event(const PagePointerEvent& event);
  // A record changed: one that went away loses the pointer's looks.
  void Changed(const vcl::TControl& control, vcl::ControlProperty what);
  // What the pointer does to a control's looks.
  ui::ControlState StateOf(const vcl::TControl& control) const { return mouse_.StateOf(control); }

 private:
  int Do(const ui::MouseOutcome& outcome);

  vcl::TForm& form_;
  PageFocus& focus_;
  ui::Mouse mouse_;
};

// Has the page's pointer events reach the form `platform` starts, and its
// looks drawn (webview/PointerEntry.cpp).
void ServePointer(WebPlatform& platform);

}  // namespace webview
