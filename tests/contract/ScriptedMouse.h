#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Mouse.h"
#include "vcl/Form.h"

// A front-end of nothing but ui::Mouse: it plays a script of mouse events
// on a form, does what the mouse answers (the calls on the records, and the
// forgetting of a control that hides or greys, as a window watching the
// records does), and keeps what followed, to be compared as text.
namespace velmor::testing {

// A point of the window: a control's centre, a place in its own pixels, or
// a place in the window.
struct Where {
  std::string control;  // empty: (x, y) in the window
  int x = -1;           // -1, -1: the control's centre
  int y = -1;
};

struct Step {
  enum class Kind {
    Move,
    Press,
    DoubleClick,
    Release,
    Leave,        // the pointer left the window
    CaptureLost,  // another window took the mouse
    LetGoUnseen,  // the button went up where the window did not hear it
    Hide,         // the logic hid a control
    Grey,         // the logic disabled a control
  };
  Kind kind;
  Where at;
  vcl::TMouseButton button = vcl::TMouseButton::Left;
};

Step Move(Where at);
Step Press(Where at, vcl::TMouseButton button = vcl::TMouseButton::Left);
Step DoubleClick(Where at, vcl::TMouseButton button = vcl::TMouseButton::Left);
Step Release(Where at, vcl::TMouseButton button = vcl::TMouseButton::Left);
Step Leave();
Step CaptureLost();
Step LetGoUnseen(vcl::TMouseButton button = vcl::TMouseButton::Left);
Step Hide(std::string control);
Step Grey(std::string control);

class ScriptedMouse {
 public:
  explicit ScriptedMouse(vcl::TForm& form);
  ~ScriptedMouse();
  ScriptedMouse(const ScriptedMouse&) = delete;
  ScriptedMouse& operator=(const ScriptedMouse&) = delete;

  ui::Mouse& Mouse() { return mouse_; }
  void Play(const std::vector<Step>& script);

  // Every call on the records the script brought, in order:
  // "down Next left 5,9; press Next; up Next left 5,9".
  std::string Calls() const;
  // What the last event asked of the front-end besides the calls:
  // "taken capture release move follow arrow program", those that hold
  // ("passed" for an event that was not the window's).
  std::string LastFollows() const;
  // A control's looks from the mouse: "", "hovered" or "down".
  std::string Looks(const std::string& control) const;
  // Every control repainted since the script began, once each, in order.
  std::vector<std::string> Repainted() const { return repainted_; }

 private:
  class Watch;
  ui::MousePoint PointOf(const Where& at) const;
  void Do(const ui::MouseOutcome& outcome);

  vcl::TForm& form_;
  ui::Mouse mouse_;
  std::vector<std::unique_ptr<Watch>> watches_;
  vcl::TShiftState held_ = 0;
  std::vector<ui::RecordCall> calls_;
  ui::MouseOutcome last_;
  std::vector<std::string> repainted_;
};

}  // namespace velmor::testing
