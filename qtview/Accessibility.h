#pragma once

#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "qtview/Announcer.h"
#include "qtview/ControlTraits.h"
#include "qtview/KeyboardFocus.h"
#include "vcl/Form.h"

namespace qtview {

// Playing without the mouse and without the eyes, at the Qt edge, through
// the very handlers a click calls. A window's accessibility brings together:
//
// - the accessible interfaces of its controls (AccessibleFactory): a frame
//   named by the form's caption, push buttons with a press action, labels,
//   edit boxes labelled by their labels; undealt tiles and the decorative
//   shapes hidden; nothing the success panel covers can be pressed;
// - the keyboard focus (KeyboardFocus): Tab, Space and Enter, the pager's
//   keys, F2;
// - the announcements (Announcer): what every press changed, said once it
//   has run, whatever path the press took, as ui::PressAnnouncer decides.
class Accessibility {
 public:
  static const std::vector<std::string>& FocusOrder() { return KeyboardFocus::Order(); }

  Accessibility(QWidget& window, vcl::TForm& form);
  ~Accessibility();
  Accessibility(const Accessibility&) = delete;
  Accessibility& operator=(const Accessibility&) = delete;

  // Gives the widgets just made under `root` their accessible interfaces.
  void Adopt(QWidget& root);
  // A key the window got (`target` is where Qt sends it); true when taken.
  bool KeyPressed(QWidget* target, const QKeyEvent& event) {
    return focus_.KeyPressed(target, event);
  }
  // Any mouse press in the window: the focus mark goes.
  void MousePressed() { focus_.MousePressed(); }
  // Presses a button or a clickable image as a click does, if it is shown,
  // enabled, dealt and not covered; true if it was pressed.
  bool Press(QWidget* control) { return PressControl(control); }

  // The shown controls that Tab would reach now, in order.
  std::vector<QWidget*> TabStops() const { return focus_.TabStops(); }
  // The last message given to screen readers, and the object carrying it.
  const QString& LastAnnouncement() const { return announcer_.Last(); }
  QWidget* Announcer() const { return announcer_.Widget(); }

  static bool Covered(const QWidget* control) { return qtview::Covered(control); }
  static bool CanTakeFocus(const QWidget* control) { return qtview::CanTakeFocus(control); }

 private:
  void Pressing(vcl::TControl& control);
  void Pressed(vcl::TControl& control);

  QWidget& window_;
  // The focus as each press under way began (a press may set off another).
  std::vector<QPointer<QWidget>> focus_before_;
  qtview::Announcer announcer_;
  KeyboardFocus focus_;
};

}  // namespace qtview
