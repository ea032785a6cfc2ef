#include "qtview/FormWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <optional>
#include <utility>

#include "qtview/ControlTraits.h"
#include "qtview/ControlWidgets.h"
#include "qtview/FirstFrame.h"
#include "qtview/QtCanvas.h"
#include "qtview/QtText.h"
#include "qtview/SeeThrough.h"
#include "qtview/WindowShape.h"
#include "ui/ControlTraits.h"
#include "ui/PaintWalk.h"

namespace qtview {

FormWindow::FormWindow(vcl::TForm& form, std::function<QImage()> first_frame)
    : form_(form), mouse_(form), accessibility_(*this, form), pointer_(Qt::ArrowCursor) {
  if (form.Style.count("BorderStyle") && form.Style.at("BorderStyle") == "bsNone") {
    setWindowFlag(Qt::FramelessWindowHint);
  }
  setWindowTitle(ToQString(form.Caption()));
  setFixedSize(form.Bounds.width, form.Bounds.height);
  if (!form.Font.name.empty()) setFont(ToQFont(form.Font));
  setMouseTracking(true);
  std::optional<QRegion> cut;
  if (first_frame && ui::PaintFormShowsAll(form)) cut = KeyColouredRegion(form);
  if (cut) {
    built_ = false;
    first_frame_source_ = std::move(first_frame);
    first_cut_ = *cut;
  } else {
    Build(form, this);
  }
  see_through_ = new SeeThrough(*this);
  qApp->installEventFilter(this);
  form.SetCloseHandler([this](vcl::TForm&) { close(); });
}

FormWindow::~FormWindow() {
  qApp->removeEventFilter(this);
  form_.SetCloseHandler(nullptr);
  TakeFirstFrame();
}

void FormWindow::BuildControls() {
  if (built_) return;
  TakeFirstFrame();
  built_ = true;
  Build(form_, this);
  see_through_->KeepOver();
}

void FormWindow::TakeFirstFrame() {
  if (first_frame_source_) first_frame_ = std::exchange(first_frame_source_, nullptr)();
}

bool FormWindow::FirstFrameHolds() const {
  return !first_frame_source_ && !first_frame_.isNull() &&
         first_frame_.devicePixelRatio() == devicePixelRatioF();
}

void FormWindow::ForgetFirstFrame() {
  TakeFirstFrame();
  first_frame_ = QImage();
}

bool FormWindow::ShowsFirstFrame(const QWidget& control) {
  const auto* window = dynamic_cast<const FormWindow*>(control.window());
  return window && window->FirstFrameHolds();
}

void FormWindow::ControlChanged(QWidget& control) {
  if (auto* window = dynamic_cast<FormWindow*>(control.window())) window->ForgetFirstFrame();
}

void FormWindow::Build(vcl::TControl& parent_record, QWidget* parent_widget) {
  BuildChildren(parent_record, parent_widget);
  // Keyboard focus goes only to the edit boxes, in creation order.
  QWidget* previous = nullptr;
  for (const auto& record : form_.Components()) {
    if (record->Kind() != vcl::ControlKind::Edit) continue;
    QWidget* edit = findChild<QWidget*>(QString::fromStdString(record->Name()));
    if (!edit) continue;
    if (previous) setTabOrder(previous, edit);
    previous = edit;
  }
  accessibility_.Adopt(*parent_widget);
}

void FormWindow::BuildChildren(vcl::TControl& parent_record, QWidget* parent_widget) {
  // Made in the order they are painted: Qt stacks sibling widgets as they
  // are made, the first one lowest.
  for (vcl::TControl* child : ui::PaintOrder(parent_record)) {
    QWidget* widget = CreateControlWidget(*child, parent_widget, mouse_);
    widget->setMouseTracking(true);
    widget->setCursor(pointer_);
    // A page that is hidden gets its controls when it is first shown:
    // the finder's edit boxes alone cost a good part of the start.
    if (vcl::IsWindowed(child->Kind()) && !child->Visible() && !child->Children().empty()) {
      unbuilt_[widget] = child;
    } else {
      BuildChildren(*child, widget);
    }
  }
}

void FormWindow::BuildPage(QWidget* page) {
  const auto it = unbuilt_.find(page);
  if (it == unbuilt_.end()) return;
  vcl::TControl* record = it->second;
  unbuilt_.erase(it);
  Build(*record, page);
}

QWidget* FormWindow::WidgetFor(std::string_view name) {
  BuildControls();
  const QString object_name = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  QWidget* widget = findChild<QWidget*>(object_name);
  while (!widget && !unbuilt_.empty()) {
    BuildPage(unbuilt_.begin()->first);
    widget = findChild<QWidget*>(object_name);
  }
  return widget;
}

void FormWindow::SetPointer(const QCursor& cursor) {
  pointer_ = cursor;
  setCursor(cursor);
  // Edit boxes bring a cursor of their own; the program's pointer wins.
  for (QWidget* child : findChildren<QWidget*>()) child->setCursor(cursor);
}

void FormWindow::UpdateShape() {
  const auto key = KeyColour(form_);
  if (!key) return see_through_->Cut(QRegion());
  // A platform without windows on a screen has no shapes either.
  if (QGuiApplication::platformName() == "offscreen") return;
  // The cut is given in window pixels; Qt scales it to the screen,
  // rounding its edges as it rounds those of everything drawn, so the cut
  // matches the drawing at every scale. It is worked out from the records,
  // or, where they cannot tell, from the window drawn at 1x.
  if (const auto keyed = KeyColouredRegion(form_)) return see_through_->Cut(*keyed);
  QImage pixels(size(), QImage::Format_RGB32);
  pixels.setDevicePixelRatio(1);
  render(&pixels, QPoint(), QRegion(), DrawWindowBackground | DrawChildren | IgnoreMask);
  const QRgb navy = 0xFF000000u | *key;
  // As a region, the bitmap of a MaskInColor mask is every pixel but those
  // of the key colour.
  const QRegion kept(QBitmap::fromImage(pixels.createMaskFromColor(navy, Qt::MaskInColor)));
  see_through_->Cut(QRegion(rect()) - kept);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  // The desktop's font, which the first frame may be drawn in, changed.
  if (event->type() == QEvent::ApplicationFontChange) ForgetFirstFrame();
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return false;
  // What the player does may change the records the first frame is drawn
  // from. A key may also mark the focus, which nothing else tells.
  if (event->isInputEvent()) TakeFirstFrame();
  if (event->type() == QEvent::KeyPress) ForgetFirstFrame();
  switch (event->type()) {
    case QEvent::HideToParent:
      FocusAfterShowing();
      [[fallthrough]];
    case QEvent::EnabledChange:
      if (auto* binding = dynamic_cast<RecordBinding*>(widget)) {
        if (!widget->isVisible() || !widget->isEnabled())
          Do(widget, nullptr, mouse_.Forget(binding->Record()));
      }
      return false;
    case QEvent::Leave:
      // The window's own: the pointer left it (a child's comes as the
      // pointer goes from one control to another).
      if (widget == this) Do(widget, nullptr, mouse_.Left());
      return false;
    case QEvent::ShowToParent:
      BuildPage(widget);
      FocusAfterShowing();
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      accessibility_.MousePressed();
      [[fallthrough]];
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      return MouseEvent(widget, static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress: {
      // Where Qt first sends the key: the focus widget, or the window when
      // no control has the focus. (A key a widget leaves goes on to its
      // parents; it is not taken twice.)
      QWidget* focus = focusWidget();
      if (widget != (focus ? focus : this)) return false;
      const auto& key = *static_cast<QKeyEvent*>(event);
      return accessibility_.KeyPressed(widget, key);
    }
    default:
      return false;
  }
}

namespace {

vcl::TMouseButton ToButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton:
      return vcl::TMouseButton::Right;
    case Qt::MiddleButton:
      return vcl::TMouseButton::Middle;
    default:
      return vcl::TMouseButton::Left;
  }
}

vcl::TShiftState ToShift(const QMouseEvent& e) {
  vcl::TShiftState s = 0;
  if (e.modifiers() & Qt::ShiftModifier) s |= vcl::ssShift;
  if (e.modifiers() & Qt::AltModifier) s |= vcl::ssAlt;
  if (e.modifiers() & Qt::ControlModifier) s |= vcl::ssCtrl;
  if (e.buttons() & Qt::LeftButton) s |= vcl::ssLeft;
  if (e.buttons() & Qt::RightButton) s |= vcl::ssRight;
  if (e.buttons() & Qt::MiddleButton) s |= vcl::ssMiddle;
  return s;
}

}  // namespace

// Every mouse event of the window's widgets goes to ui::Mouse, with its
// place in window pixels, as Qt hands it over: on a scaled screen rounded
// to whole window pixels, by which Qt also chooses the widget under the
// mouse. Qt sends the moves and the release of a press to the widget that
// took the press, wherever the mouse is then, and the second press of a
// double click as a press and then as a double click.
bool FormWindow::MouseEvent(QWidget* widget, QMouseEvent* event) {
  const QPoint local = widget->mapTo(this, event->position().toPoint());
  const ui::MousePoint at{local.x(), local.y()};
  const vcl::TShiftState shift = ToShift(*event);
  const Qt::MouseButton button = event->button();
  const bool named =
      button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
  switch (event->type()) {
    case QEvent::MouseMove:
      return Do(widget, event, mouse_.Move(at, shift));
    case QEvent::MouseButtonPress:
      return named && Do(widget, event, mouse_.Press(at, ToButton(button), shift));
    case QEvent::MouseButtonDblClick:
      return named && Do(widget, event, mouse_.DoubleClick(at, ToButton(button), shift));
    case QEvent::MouseButtonRelease:
      return named && Do(widget, event, mouse_.Release(at, ToButton(button), shift));
    default:
      return false;
  }
}

bool FormWindow::Do(QWidget* widget, const QMouseEvent* event, const ui::MouseOutcome& outcome) {
  // Qt holds the mouse for the widget a press began on until every button
  // is up: the capture needs nothing more.
  if (outcome.start_move) {
    // The window system moves the window if it can; without a window
    // manager (a bare X server) the window follows the mouse itself.
    following_ = !windowHandle() || !windowHandle()->startSystemMove();
    if (following_ && event) drag_offset_ = event->globalPosition().toPoint() - pos();
  }
  if (!outcome.follow) following_ = false;
  if (following_ && event && event->type() == QEvent::MouseMove) {
    move(event->globalPosition().toPoint() - drag_offset_);
  }
  if (outcome.pointer != ui::PointerShape::Unchanged) {
    widget->setCursor(outcome.pointer == ui::PointerShape::Arrow ? QCursor(Qt::ArrowCursor)
                                                                 : pointer_);
  }
  for (const vcl::TControl* record : outcome.repaint) {
    QWidget* drawn = findChild<QWidget*>(QString::fromStdString(record->Name()));
    if (!drawn) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(drawn)) {
      button->setDown(mouse_.StateOf(*record).down);
    }
    ControlChanged(*drawn);
    drawn->update();
  }
  ui::Carry(outcome.calls);
  return outcome.taken;
}

// Qt leaves the keyboard focus on an edit box whose page was hidden when no
// other control takes the focus, and the hidden box would go on taking keys.
void FormWindow::FocusAfterShowing() {
  QWidget* focus = focusWidget();
  const ui::FocusParking::Step step =
      parking_.ShowingChanged(focus == this ? nullptr : RecordOf(focus), !focus);
  switch (step.what) {
    case ui::FocusParking::Step::ToWindow:
      focus->clearFocus();
      break;
    case ui::FocusParking::Step::BackToControl:
      if (QWidget* control = WidgetFor(step.control->Name())) {
        control->setFocus(Qt::OtherFocusReason);
      }
      break;
    case ui::FocusParking::Step::Stay:
      break;
  }
}

void FormWindow::closeEvent(QCloseEvent* event) {
  TakeFirstFrame();
  form_.Close();  // a close request from the system closes the form too
  event->accept();
  if (closed_) closed_();
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  form_.Bounds.left = x();
  form_.Bounds.top = y();
}

void FormWindow::paintEvent(QPaintEvent*) {
  {
    QPainter p(this);
    if (!built_) TakeFirstFrame();
    if (FirstFrameHolds()) {
      // The controls leave it as it is.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(QPoint(0, 0), first_frame_);
    } else if (!built_) {
      // Drawn for another screen than the one the window opened on: drawn
      // again here, as the picture would have been.
      PaintFirstFrame(p, form_, first_cut_);
    } else {
      QtCanvas canvas(p);
      ui::DrawFormBackground(canvas, form_);
    }
  }
  if (!painted_) {
    painted_ = true;
    // After this paint the children paint and the whole goes to the
    // screen; the timer runs once that is done. A window that showed its
    // first frame has no children yet: they are made then.
    QTimer::singleShot(0, this, [this] {
      BuildControls();
      if (first_painted_) std::exchange(first_painted_, nullptr)();
    });
  }
}

void FormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  UpdateShape();
}

}  // namespace qtview
