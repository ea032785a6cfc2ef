#include "qtview/Announcer.h"

#include <QAccessible>

#include "qtview/QtText.h"

namespace qtview {

Announcer::Announcer(QWidget& window, const vcl::TForm& form) : form_(form), widget_(new QWidget) {
  // Named before it joins the window, so that it is never taken for
  // another control.
  widget_->setObjectName(kObjectName);
  widget_->setGeometry(0, 0, 0, 0);
  widget_->setParent(&window);
  widget_->hide();
}

Announcer::Board Announcer::Take() const {
  return ui::TakeBoard(form_);
}

void Announcer::Clicked(const std::string& name, const Board& before) {
  const vcl::AnsiString said = ui::WhatPressChanged(form_, name, before);
  if (!said.empty()) Announce(ToQString(said));
}

void Announcer::SayBoard() {
  Announce(ToQString(ui::SayBoard(form_)));
}

void Announcer::Announce(const QString& message) {
  last_ = message;
  // The name first, then the showing: Orca reads a notification as it
  // shows, whatever has the focus.
  QAccessibleEvent hide(widget_, QAccessible::ObjectHide);
  QAccessible::updateAccessibility(&hide);
  widget_->setAccessibleName(message);
  QAccessibleEvent show(widget_, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&show);
}

}  // namespace qtview
