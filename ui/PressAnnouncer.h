#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "vcl/AnsiString.h"
#include "vcl/Form.h"

// When a screen reader is told what a press changed, and in what words, for
// every front-end: once the OnClick of a control of ui::AnnouncedControls
// has run, whatever pressed it (the mouse, the keys, a reader's default
// action), in the words of ui::WhatPressChanged. The front-end only hands the
// words to its platform (and F2's ui::SayBoard the same way).
namespace ui {

class PressAnnouncer {
 public:
  struct Hooks {
    // Delivers a message to the platform's readers; never given an empty one.
    std::function<void(const vcl::AnsiString& message)> say;
    // Around each announced press, for what else the front-end follows
    // presses for (where the keyboard focus goes on): `before` as the press
    // begins, `after` once it has run and been said. Either may be empty.
    std::function<void(vcl::TControl&pressed)> before, after;
  };

  // Wraps the handlers of the form's announced controls; the form must
  // outlive this object, which gives them back when it goes. Should a
  // handler end this object, the press still runs to its end, unsaid.
  PressAnnouncer(vcl::TForm& form, Hooks hooks);
  ~PressAnnouncer();
  PressAnnouncer(const PressAnnouncer&) = delete;
  PressAnnouncer& operator=(const PressAnnouncer&) = delete;

  // Says the board as it stands (ui::SayBoard): F2.
  void SayBoard() const;

 private:
  struct Listening {
    vcl::TForm& form;
    Hooks hooks;
    bool alive = true;
  };

  std::shared_ptr<Listening> listening_;
  std::vector<std::pair<vcl::TControl*, vcl::TNotifyEvent>> wrapped_;
};

}  // namespace ui
