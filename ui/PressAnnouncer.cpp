/*
 * Swaps click handlers for wrappers that compare the board before and after a press and say the
 * difference. The wrappers reach the form and the hooks through state they hold weakly. As the
 * destructor may run in mid-press, a flag in that state tells them to stop.
 */
#include "ui/PressAnnouncer.h"

#include <string>

#include "ui/Announcements.h"

namespace ui {

PressAnnouncer::PressAnnouncer(vcl::TForm& form, Hooks hooks)
    : listening_(std::make_shared<Listening>(Listening{form, std::move(hooks)})) {
  for (const std::string& name : AnnouncedControls()) {
    vcl::TControl* control = form.FindControl(name);
    if (!control || !control->OnClick) continue;
    wrapped_.emplace_back(control, control->OnClick);
    control->OnClick = [control, handler = control->OnClick,
                        weak = std::weak_ptr<Listening>(listening_)](vcl::TObject* sender) {
      // Copies: a handler that ends this object gives the control its own
      // handler back, which ends this very function while it runs.
      const vcl::TNotifyEvent run = handler;
      vcl::TControl* const pressed = control;
      // Keeps the hooks alive until the press ends, even when the destructor drops its share.
      const std::shared_ptr<Listening> l = weak.lock();
      // A copy of the wrapper that outlasts the object just runs the handler.
      if (!l) return run(sender);
      const Board before = TakeBoard(l->form);
      if (l->hooks.before) l->hooks.before(*pressed);
      run(sender);
      if (!l->alive) return;
      const vcl::AnsiString said = WhatPressChanged(l->form, pressed->Name(), before);
      if (!said.empty() && l->hooks.say) l->hooks.say(said);
      // Saying the words may itself have ended the object.
      if (l->alive && l->hooks.after) l->hooks.after(*pressed);
    };
  }
}

PressAnnouncer::~PressAnnouncer() {
  listening_->alive = false;
  for (auto& [control, handler] : wrapped_) control->OnClick = std::move(handler);
}

void PressAnnouncer::SayBoard() const {
  const vcl::AnsiString said = ui::SayBoard(listening_->form);
  if (!said.empty() && listening_->hooks.say) listening_->hooks.say(said);
}

}  // namespace ui
