#pragma once

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "vcl/AnsiString.h"
#include "vcl/Form.h"

namespace qtview {

// Playing without the mouse and without the eyes, at the Qt edge, through
// the very handlers a click calls:
//
// - Screen readers get an accessible object for every control (a frame
//   named by the form's caption, push buttons with a press action, labels,
//   edit boxes labelled by their labels); undealt tiles and the decorative
//   shapes are hidden from them, and nothing the success panel covers can
//   be pressed.
// - Tab and Shift+Tab move the keyboard focus through the shown controls
//   (the success panel, the tiles, Del, the page's buttons and boxes, the
//   pager's arrows, the close box); Space and Enter press the focused
//   button; Page Down and Page Up turn the pager. The focus mark is drawn
//   only while the focus came from these keys, so a mouse player sees the
//   window as it always was.
// - What a press changes is announced in one message (the letter and the
//   word so far, what Del took back, the success, the new page, the
//   finder's answer): a hidden notification object is named by it and
//   shown, which is what Orca speaks without the focus moving.
class Accessibility {
 public:
  // The controls in the order Tab goes through them (those shown, enabled,
  // dealt and not covered take part).
  static const std::vector<std::string>& FocusOrder();

  Accessibility(QWidget& window, vcl::TForm& form);
  ~Accessibility();
  Accessibility(const Accessibility&) = delete;
  Accessibility& operator=(const Accessibility&) = delete;

  // Gives the widgets just made under `root` their accessible interfaces.
  void Adopt(QWidget& root);
  // A key the window got (`target` is where Qt sends it); true when taken.
  bool KeyPressed(QWidget* target, const QKeyEvent& event);
  // Any mouse press in the window: the focus mark goes.
  void MousePressed();
  // Presses a button or a clickable image as a click does, if it is shown,
  // enabled, dealt and not covered; true if it was pressed.
  bool Press(QWidget* control);

  // The shown controls that Tab would reach now, in order.
  std::vector<QWidget*> TabStops() const;
  // The last message given to screen readers, and the object carrying it.
  const QString& LastAnnouncement() const { return last_announcement_; }
  QWidget* Announcer() const { return announcer_; }

  // Whether something the window shows above `control` hides it (the
  // success panel over the tiles and Del).
  static bool Covered(const QWidget* control);
  // Whether a control can be pressed or take the keyboard focus now.
  static bool CanTakeFocus(const QWidget* control);
  // Draws the focus mark on a control that has the focus from the keys.
  static void DrawFocusMark(QPainter& painter, const QWidget& control);

 private:
  struct Snapshot {
    vcl::AnsiString word, page, dealt;
    bool solved = false;
    QPointer<QWidget> focus;
  };
  Snapshot Take() const;
  void Clicked(vcl::TControl* control, const Snapshot& before);
  void Announce(const QString& message);
  void MoveFocus(bool forward);
  void FocusAfterClick(QWidget* clicked, const Snapshot& before);
  void SetKeyboardFocus(QWidget* control, Qt::FocusReason reason);
  QWidget* Find(const char* name) const;

  QWidget& window_;
  vcl::TForm& form_;
  QWidget* announcer_;
  QString last_announcement_;
  bool keyboard_focus_ = false;
  // Lets the handlers wrapped here outlive this object harmlessly.
  std::shared_ptr<Accessibility*> alive_;
};

}  // namespace qtview
