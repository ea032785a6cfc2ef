#pragma once

#include <QCursor>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <map>

#include "qtview/Accessibility.h"
#include "qtview/SeeThrough.h"
#include "ui/EditRules.h"
#include "ui/Mouse.h"
#include "vcl/Form.h"

namespace qtview {

// The top-level window of a form, with one child widget per control record.
// It has no frame of its own: every pixel painted in the form's key colour
// is cut out of the window (it neither shows nor takes the mouse, on X11 and
// on Wayland alike). What the mouse does in it is ui::Mouse's to say. The window must not outlive
// its form: its widgets hold the form's records.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(vcl::TForm& form);
  ~FormWindow() override;

  vcl::TForm& Form() const { return form_; }
  Accessibility& Access() { return accessibility_; }
  // The widget drawing the named control, or nullptr. (Made if its page
  // has not been shown yet.)
  QWidget* WidgetFor(std::string_view name);
  void SetPointer(const QCursor& cursor);
  // Cuts away the pixels drawn in the key colour; done when first shown.
  void UpdateShape();
  // Called once, when the window's first paint has gone to the screen.
  void WhenFirstPainted(std::function<void()> handler) { first_painted_ = std::move(handler); }
  // Called once the window has closed.
  void SetClosedHandler(std::function<void()> handler) { closed_ = std::move(handler); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Makes the widgets of the record's children and sets the edit boxes'
  // tab order.
  void Build(vcl::TControl& parent_record, QWidget* parent_widget);
  void BuildChildren(vcl::TControl& parent_record, QWidget* parent_widget);
  // Makes the controls of a page that was hidden until now.
  void BuildPage(QWidget* page);
  // Hands a mouse event to ui::Mouse and does what it answers; true when
  // the event was the window's, not a native widget's.
  bool MouseEvent(QWidget* widget, QMouseEvent* event);
  bool Do(QWidget* widget, const QMouseEvent* event, const ui::MouseOutcome& outcome);
  // Something was shown or hidden: the focus goes where ui::FocusParking
  // says.
  void FocusAfterShowing();

  vcl::TForm& form_;
  ui::Mouse mouse_;
  Accessibility accessibility_;
  SeeThrough* see_through_;  // a child: made after the controls, over them
  QCursor pointer_;
  ui::FocusParking parking_;
  std::map<QWidget*, vcl::TControl*> unbuilt_;  // hidden pages without their controls
  std::function<void()> closed_;
  std::function<void()> first_painted_;
  bool painted_ = false;
  // Without a window manager to move it, the window follows the mouse
  // itself, at this offset from its corner.
  bool following_ = false;
  QPoint drag_offset_;
};

}  // namespace qtview
