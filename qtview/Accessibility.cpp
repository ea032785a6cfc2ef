#include "qtview/Accessibility.h"

#include <QPointer>

#include "qtview/AccessibleFactory.h"
#include "ui/Announcements.h"

namespace qtview {
namespace {

// The window takes up our interfaces before the announcer joins it, so
// that the announcer is never given a stock one.
QWidget& WithOwnInterfaces(QWidget& window) {
  UseOwnInterfaces(window, true);
  return window;
}

}  // namespace

Accessibility::Accessibility(QWidget& window, vcl::TForm& form)
    : window_(WithOwnInterfaces(window)),
      form_(form),
      announcer_(window, form),
      focus_(window, form, announcer_),
      alive_(std::make_shared<Accessibility*>(this)) {
  WrapClickHandlers();
}

Accessibility::~Accessibility() {
  *alive_ = nullptr;
  UseOwnInterfaces(window_, false);
}

void Accessibility::Adopt(QWidget& root) {
  AdoptOwnInterfaces(root);
}

// Every path to a press (mouse, keys, accessible actions) runs the
// control's OnClick; what it changed is announced, and the keyboard focus
// moves on, once it has run.
void Accessibility::WrapClickHandlers() {
  for (const std::string& name : ui::AnnouncedControls()) {
    vcl::TControl* control = form_.FindControl(name);
    if (!control || !control->OnClick) continue;
    control->OnClick = [control, handler = control->OnClick,
                        alive = std::weak_ptr<Accessibility*>(alive_)](vcl::TObject* sender) {
      const auto self = alive.lock();
      if (!self || !*self) return handler(sender);
      const qtview::Announcer::Board before = (*self)->announcer_.Take();
      const QPointer<QWidget> focus_before = (*self)->window_.focusWidget();
      handler(sender);
      const auto still = alive.lock();
      if (!still || !*still) return;
      Accessibility& a = **still;
      a.announcer_.Clicked(control->Name(), before);
      QWidget* widget = a.window_.findChild<QWidget*>(QString::fromStdString(control->Name()));
      if (widget) a.focus_.AfterClick(widget, focus_before);
    };
  }
}

}  // namespace qtview
