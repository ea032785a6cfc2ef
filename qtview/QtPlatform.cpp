#include "qtview/QtPlatform.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

#include "qtview/ControlWidgets.h"
#include "qtview/QtText.h"

namespace qtview {

QCursor ToQCursor(const vcl::TPicture* picture) {
  if (!picture) return QCursor(Qt::ArrowCursor);
  return QCursor(QPixmap::fromImage(ToQImage(*picture)), picture->HotX(), picture->HotY());
}

QtPlatform::QtPlatform(QApplication& app) : app_(app) {}

QtPlatform::~QtPlatform() = default;

void QtPlatform::SetTitle(const vcl::AnsiString& title) {
  QGuiApplication::setApplicationDisplayName(ToQString(title));
}

void QtPlatform::SetIcon(const vcl::TPicture& icon) {
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(icon))));
}

void QtPlatform::ScreenCursorChanged(const vcl::TPicture* cursor) {
  cursor_ = ToQCursor(cursor);
  if (window_) window_->SetPointer(cursor_);
}

void QtPlatform::Run(vcl::TForm& main_form) {
  window_ = std::make_unique<FormWindow>(main_form);
  // Closing the main form ends the run, whatever other windows are open.
  window_->SetClosedHandler([this] { app_.quit(); });
  window_->SetPointer(cursor_);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = window_->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window_->move(frame.topLeft());
  }
  window_->show();
  if (!main_form.Closed()) app_.exec();
  window_.reset();
}

}  // namespace qtview
