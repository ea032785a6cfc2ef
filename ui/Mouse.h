#pragma once

#include <array>
#include <functional>
#include <vector>

#include "ui/ControlLooks.h"
#include "vcl/Controls.h"
#include "vcl/Form.h"

// The mouse on a form's window, as the controls of a form take it, whatever
// window system brings it. A front-end turns its events into the calls
// here, at points of the form in window pixels, and does what each returns;
// it decides nothing about presses and clicks itself. A finger is a mouse
// with one button: a tap is a press and a release, with no move before.
//
// - Where the form's hit test (WM_NCHITTEST) answers HTCAPTION, the drag
//   strip, a left press moves the window, until it is let go; a press of
//   another button there does nothing. Where it answers neither that nor
//   HTCLIENT, or where the window is cut away, nothing is the window's.
// - Elsewhere the topmost shown control under the mouse takes a press: a
//   panel over others takes it and does nothing, a disabled control takes
//   nothing, an edit box takes it as its own (the front-end's native box).
// - A speed button shows a frame while the mouse is over it and its pressed
//   look while held down with the mouse inside it; a left release inside
//   it presses it (ui::PressControl). The second press of a double click is
//   a press like any other.
// - An image gets OnMouseDown and OnMouseUp for the left, right and middle
//   buttons, at the mouse's place in its own pixels, and is pressed by a
//   left press released inside it, before the OnMouseUp. The second press
//   of a double click presses nothing.
// - Only the left button holds the mouse (the front-end captures it): a
//   right or middle release away from the image is not the image's. A press
//   belongs where it began: its moves and its release are that control's,
//   wherever the mouse is then, and while a button is down no other control
//   lights up.
namespace ui {

// A point of the form's window, in window pixels from its top-left corner.
struct MousePoint {
  int x = 0;
  int y = 0;
};

// A call on a record that an event brings about, carried out in order by
// Carry once the front-end has done its part.
struct RecordCall {
  enum class Kind { Press, MouseDown, MouseUp };
  Kind kind = Kind::Press;
  vcl::TControl* control = nullptr;
  // MouseDown and MouseUp: the button, the keys and buttons held, and the
  // place in the control's own pixels.
  vcl::TMouseButton button = vcl::TMouseButton::Left;
  vcl::TShiftState shift = 0;
  int x = 0;
  int y = 0;
  friend bool operator==(const RecordCall&, const RecordCall&) = default;
};

// The pointer to show: the program's own, or the system's arrow over the
// drag strip.
enum class PointerShape { Unchanged, Program, Arrow };

// What follows an event, for the front-end to do.
struct MouseOutcome {
  // False: the event is not the window's own (an edit box's, which the
  // window system's box takes, or a point where the window is not), and goes
  // on as the window system would send it.
  bool taken = true;
  bool capture = false;          // hold the mouse for the window
  bool release_capture = false;  // let it go
  // Move the window with the mouse: the window system's own move where it
  // has one; while `follow` stays true, a front-end that moves the window
  // itself keeps it under the mouse.
  bool start_move = false;
  bool follow = false;
  PointerShape pointer = PointerShape::Unchanged;
  std::vector<const vcl::TControl*> repaint;  // whose looks changed
  std::vector<RecordCall> calls;
};

// Carries out the calls on the records, in order.
void Carry(const std::vector<RecordCall>& calls);

class Mouse {
 public:
  explicit Mouse(vcl::TForm& form);

  // For a window system that lets presses through where the window is cut
  // away, they never come; a front-end whose window takes them (a canvas
  // with no shape) says where it is cut.
  void SetCut(std::function<bool(MousePoint)> cut) { cut_ = std::move(cut); }

  // `shift` holds the keys and the buttons down as the event comes (for a
  // press, the pressed button with them).
  MouseOutcome Press(MousePoint at, vcl::TMouseButton button, vcl::TShiftState shift);
  // The second press of a double click, as the window system tells it:
  // either after it sent that press as a press, or in its place.
  MouseOutcome DoubleClick(MousePoint at, vcl::TMouseButton button, vcl::TShiftState shift);
  MouseOutcome Move(MousePoint at, vcl::TShiftState shift);
  MouseOutcome Release(MousePoint at, vcl::TMouseButton button, vcl::TShiftState shift);
  // The pointer left the window.
  MouseOutcome Left();
  // Another window took the mouse (a drag, a menu, the system moving the
  // window): what the left button held is let go, with no press.
  MouseOutcome CaptureLost();
  // A control went away (hidden, disabled): it loses the mouse's looks and
  // will not be pressed by the press that holds it.
  MouseOutcome Forget(const vcl::TControl& control);

  // What the mouse does to a control's looks.
  ControlState StateOf(const vcl::TControl& control) const;

 private:
  enum class Area { Client, Strip, None };
  // What a press of one button began on.
  enum class Held {
    Nothing,  // not down, or down since a press that was not the window's
    Window,   // the window's, on nothing that takes it
    Strip,
    Native,  // an edit box
    Button,  // a speed button (the left button only)
    Image,
  };
  struct Hold {
    Held held = Held::Nothing;
    vcl::TControl* control = nullptr;
    bool click_armed = false;
  };

  MouseOutcome PressHere(MousePoint at, vcl::TMouseButton button, vcl::TShiftState shift);
  Area AreaAt(MousePoint at);
  // The control a press or the hover at `at` goes to, if it takes the mouse.
  vcl::TControl* Target(MousePoint at) const;
  Hold& PressOf(vcl::TMouseButton button);
  bool AnyHeld() const;
  void SetHovered(vcl::TControl* control, MouseOutcome& outcome);
  // Ends a press whose release will not come.
  void Drop(vcl::TMouseButton button, MouseOutcome& outcome);
  void Hover(MousePoint at, MouseOutcome& outcome);

  vcl::TForm& form_;
  std::function<bool(MousePoint)> cut_;
  std::array<Hold, 3> presses_;  // by button: left, right, middle
  bool inside_held_ = false;     // the mouse is inside the held speed button
  bool captured_ = false;
  vcl::TControl* hovered_ = nullptr;
};

}  // namespace ui
