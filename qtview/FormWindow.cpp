#include "qtview/FormWindow.h"

#include <QCloseEvent>
#include <QPainter>

#include "qtview/ControlWidgets.h"
#include "qtview/QtText.h"
#include "vcl/Colors.h"

namespace qtview {

FormWindow::FormWindow(vcl::TForm& form) : form_(form) {
  setWindowTitle(ToQString(form.Caption()));
  setFixedSize(form.Bounds.width, form.Bounds.height);
  if (!form.Font.name.empty()) setFont(ToQFont(form.Font));
  Build(form, this);
  form.SetCloseHandler([this](vcl::TForm&) { close(); });
}

FormWindow::~FormWindow() { form_.SetCloseHandler(nullptr); }

void FormWindow::Build(vcl::TControl& parent_record, QWidget* parent_widget) {
  // Controls drawn on their parent lie behind the parent's windowed
  // controls, whatever the creation order; each group keeps that order.
  for (bool windowed : {false, true}) {
    for (vcl::TControl* child : parent_record.Children()) {
      if (vcl::IsWindowed(child->Kind()) != windowed) continue;
      QWidget* widget = CreateControlWidget(*child, parent_widget);
      Build(*child, widget);
    }
  }
}

QWidget* FormWindow::WidgetFor(std::string_view name) const {
  return findChild<QWidget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void FormWindow::SetPointer(const QCursor& cursor) {
  setCursor(cursor);
  // Edit boxes bring a cursor of their own; the program's pointer wins.
  for (QWidget* child : findChildren<QWidget*>()) child->setCursor(cursor);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  form_.Close();  // a close request from the system closes the form too
  event->accept();
}

void FormWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(vcl::clWhite));
}

}  // namespace qtview
