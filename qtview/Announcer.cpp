#include "qtview/Announcer.h"

#include <QAccessible>
#include <utility>

#include "qtview/QtText.h"

namespace qtview {
namespace {

// Named before it joins the window, so that it is never taken for another
// control.
QWidget* AnnouncerWidget(QWidget& window) {
  auto* widget = new QWidget;
  widget->setObjectName(Announcer::kObjectName);
  widget->setGeometry(0, 0, 0, 0);
  widget->setParent(&window);
  widget->hide();
  return widget;
}

}  // namespace

Announcer::Announcer(QWidget& window, vcl::TForm& form, std::function<void(vcl::TControl&)> before,
                     std::function<void(vcl::TControl&)> after)
    : widget_(AnnouncerWidget(window)),
      presses_(form, {[this](const vcl::AnsiString& said) { Announce(ToQString(said)); },
                      std::move(before), std::move(after)}) {}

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
