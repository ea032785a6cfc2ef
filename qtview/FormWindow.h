#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QRegion>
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
//
// Given its first frame (FirstFrame.h; waited for when first painted), a
// window that can show one paints that picture first and makes its control
// widgets only once it is on the screen: the board shows without the main
// thread drawing a letter of it. The controls leave the picture as it is
// until one of them may look different (the player does something, a
// record changes): then each draws itself again as it is repainted. What
// the player does first waits for the frame, which is drawn from the
// records.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(vcl::TForm& form, std::function<QImage()> first_frame = {});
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
  // Whether the window of `control` still shows its first frame, which the
  // control's own paint would draw again pixel for pixel.
  static bool ShowsFirstFrame(const QWidget& control);
  // `control` looks different now (its record, the mouse or the keyboard
  // focus changed it): its window's first frame no longer holds.
  static void ControlChanged(QWidget& control);
  // Called once the window has closed.
  void SetClosedHandler(std::function<void()> handler) { closed_ = std::move(handler); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Makes the control widgets of a window that showed its first frame.
  void BuildControls();
  // Waits for the first frame, if it is still being drawn.
  void TakeFirstFrame();
  // The first frame, drawn for the window's ratio, is what it shows.
  bool FirstFrameHolds() const;
  void ForgetFirstFrame();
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
  // The first frame, drawn or to come, while it holds; and the window's
  // cut, to draw the frame here if it does not fit the window's ratio.
  bool built_ = true;  // the control widgets are made
  std::function<QImage()> first_frame_source_;
  QImage first_frame_;
  QRegion first_cut_;
  // Without a window manager to move it, the window follows the mouse
  // itself, at this offset from its corner.
  bool following_ = false;
  QPoint drag_offset_;
};

}  // namespace qtview
