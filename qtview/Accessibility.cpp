#include "qtview/Accessibility.h"

#include "qtview/AccessibleFactory.h"

namespace qtview {
namespace {

// The window takes up our interfaces before the announcer joins it, so
// that the announcer is never given a stock one.
QWidget& WithOwnInterfaces(QWidget& window, const vcl::TForm& form) {
  UseOwnInterfaces(window, &form);
  return window;
}

}  // namespace

Accessibility::Accessibility(QWidget& window, vcl::TForm& form)
    : window_(WithOwnInterfaces(window, form)),
      announcer_(
          window, form, [this](vcl::TControl& control) { Pressing(control); },
          [this](vcl::TControl& control) { Pressed(control); }),
      focus_(window, form, announcer_) {}

Accessibility::~Accessibility() {
  UseOwnInterfaces(window_, nullptr);
}

void Accessibility::Adopt(QWidget& root) {
  AdoptOwnInterfaces(root);
}

// Every path to a press (mouse, keys, accessible actions) runs the
// control's OnClick; once it has run and been announced, the keyboard focus
// moves on.
void Accessibility::Pressing(vcl::TControl&) {
  focus_before_.emplace_back(window_.focusWidget());
}

void Accessibility::Pressed(vcl::TControl& control) {
  const QPointer<QWidget> before = focus_before_.empty() ? nullptr : focus_before_.back();
  if (!focus_before_.empty()) focus_before_.pop_back();
  QWidget* widget = window_.findChild<QWidget*>(QString::fromStdString(control.Name()));
  if (widget) focus_.AfterClick(widget, before);
}

}  // namespace qtview
