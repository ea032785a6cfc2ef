#include "qtview/FormWindow.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "qtview/ControlTraits.h"
#include "qtview/ControlWidgets.h"
#include "qtview/QtCanvas.h"
#include "qtview/QtText.h"
#include "qtview/SeeThrough.h"
#include "qtview/WindowShape.h"
#include "ui/ControlTraits.h"

namespace qtview {

FormWindow::FormWindow(vcl::TForm& form)
    : form_(form), accessibility_(*this, form), pointer_(Qt::ArrowCursor) {
  if (form.Style.count("BorderStyle") && form.Style.at("BorderStyle") == "bsNone") {
    setWindowFlag(Qt::FramelessWindowHint);
  }
  setWindowTitle(ToQString(form.Caption()));
  setFixedSize(form.Bounds.width, form.Bounds.height);
  if (!form.Font.name.empty()) setFont(ToQFont(form.Font));
  setMouseTracking(true);
  Build(form, this);
  see_through_ = new SeeThrough(*this);
  qApp->installEventFilter(this);
  form.SetCloseHandler([this](vcl::TForm&) { close(); });
}

FormWindow::~FormWindow() {
  qApp->removeEventFilter(this);
  form_.SetCloseHandler(nullptr);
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
    QWidget* widget = CreateControlWidget(*child, parent_widget);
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

int64_t FormWindow::HitTest(QPoint global) const {
  vcl::TMessage message{vcl::WM_NCHITTEST, vcl::MakeLParam(global.x(), global.y()), 0};
  form_.Dispatch(message);
  return message.Result;
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return false;
  switch (event->type()) {
    case QEvent::HideToParent:
      FocusAfterShowing();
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

// Where the form answers HTCAPTION, a press drags the window (the left
// button) or does nothing, and the system's arrow shows; everywhere else the
// event goes on to its control. A press belongs where it began: its moves and
// its release go to the control that took it, wherever the mouse is then.
bool FormWindow::MouseEvent(QWidget* widget, QMouseEvent* event) {
  // Positions in window pixels, as the form knows the window: on a scaled
  // screen Qt hands them over rounded to whole window pixels, and chooses the
  // control under the mouse by the same rounding.
  const QPoint local = widget->mapTo(this, event->position().toPoint());
  const QPoint global(form_.Bounds.left + local.x(), form_.Bounds.top + local.y());
  if (dragging_) {
    if (event->type() == QEvent::MouseMove) move(event->globalPosition().toPoint() - drag_offset_);
    if (event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton) {
      dragging_ = false;
      strip_buttons_ &= ~Qt::LeftButton;
    }
    return true;
  }
  switch (event->type()) {
    case QEvent::MouseMove: {
      if (event->buttons()) return false;  // the control that took the press has the mouse
      const bool caption = HitTest(global) == vcl::HTCAPTION;
      widget->setCursor(caption ? QCursor(Qt::ArrowCursor) : pointer_);
      return false;
    }
    case QEvent::MouseButtonRelease: {
      const bool strip = strip_buttons_ & event->button();
      strip_buttons_ &= ~event->button();
      return strip;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      break;
    default:
      return false;
  }
  if (HitTest(global) != vcl::HTCAPTION) {
    strip_buttons_ &= ~event->button();
    return false;
  }
  strip_buttons_ |= event->button();
  if (event->button() == Qt::LeftButton) {
    // The window system moves the window if it can; without a window
    // manager (a bare X server) the window follows the mouse itself.
    if (!windowHandle() || !windowHandle()->startSystemMove()) {
      dragging_ = true;
      drag_offset_ = event->globalPosition().toPoint() - pos();
    }
  }
  return true;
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
  QPainter p(this);
  QtCanvas canvas(p);
  ui::DrawFormBackground(canvas, form_);
}

void FormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  UpdateShape();
}

}  // namespace qtview
