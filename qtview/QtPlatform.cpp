#include "qtview/QtPlatform.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include "qtview/ControlWidgets.h"
#include "qtview/QtText.h"

namespace qtview {

QCursor ToQCursor(const vcl::TPicture* picture, qreal device_pixel_ratio) {
  if (!picture) return QCursor(Qt::ArrowCursor);
  // The pointer is drawn at the screen's resolution: the sharper drawing
  // where there is one, smoothed to the ratio where it is not exact.
  QImage image = ToQImage(*picture, device_pixel_ratio);
  if (image.devicePixelRatio() != device_pixel_ratio) {
    const QSize size = (QSizeF(picture->Width(), picture->Height()) * device_pixel_ratio).toSize();
    image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(device_pixel_ratio);
  }
  // The hot spot is given in the picture's own (1x) pixels.
  return QCursor(QPixmap::fromImage(image), picture->HotX(), picture->HotY());
}

qreal ScreenPixelRatio() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->devicePixelRatio() : 1.0;
}

namespace {

// The device pixel ratio of the screen a window is on.
qreal WindowPixelRatio(const QWidget& window) {
  const QScreen* screen = window.screen();
  return screen ? screen->devicePixelRatio() : ScreenPixelRatio();
}

}  // namespace

QtPlatform::QtPlatform(QApplication& app) : app_(app) {}

QtPlatform::~QtPlatform() = default;

void QtPlatform::SetTitle(const vcl::AnsiString& title) {
  QGuiApplication::setApplicationDisplayName(ToQString(title));
}

void QtPlatform::SetIcon(const vcl::TPicture& icon) {
  icon_ = icon;
  if (painted_) ApplyIcon();
}

void QtPlatform::ApplyIcon() {
  if (!icon_) return;
  QIcon qicon;
  for (int scale : icon_->Scales()) {
    if (const vcl::TPicture* drawing = icon_->Variant(scale)) {
      qicon.addPixmap(QPixmap::fromImage(ToQImage(*drawing)));
    }
  }
  QApplication::setWindowIcon(qicon);
  icon_.reset();
}

void QtPlatform::ScreenCursorChanged(const vcl::TPicture*) {
  cursor_ratio_ = 0;
  MakePointer(window_ ? WindowPixelRatio(*window_) : ScreenPixelRatio());
}

void QtPlatform::MakePointer(qreal device_pixel_ratio) {
  if (device_pixel_ratio == cursor_ratio_) return;
  // Made from the table rather than kept: the picture is the screen's.
  cursor_ = ToQCursor(vcl::Screen->CursorPicture(), device_pixel_ratio);
  cursor_ratio_ = device_pixel_ratio;
  if (window_) window_->SetPointer(cursor_);
}

bool QtPlatform::Start(vcl::TForm& main_form) {
  window_ = std::make_unique<FormWindow>(main_form, std::move(first_frame_));
  // Closing the main form ends the run, whatever other windows are open;
  // under a host's loop, where there is no run of ours, it does nothing.
  window_->SetClosedHandler([this] { app_.quit(); });
  window_->SetPointer(cursor_);
  // Made with the window, the icon (its drawings turned into the
  // property's pixels and sent) delays the painted board by about one per
  // cent; a taskbar takes it as well a moment later.
  window_->WhenFirstPainted([this] {
    painted_ = true;
    ApplyIcon();
  });
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = window_->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window_->move(frame.topLeft());
  }
  window_->show();
  // A pointer drawn for one scale is blurred or shrunk by the compositor on
  // an output of another: when the window goes to another screen (which,
  // on Wayland, it learns only once its surface has entered an output),
  // the pointer is made again for that screen. The screen is the new one
  // before the window's own ratio follows, so the screen's ratio is taken.
  QObject::connect(window_->windowHandle(), &QWindow::screenChanged, window_.get(),
                   [this](QScreen* screen) {
                     if (screen) MakePointer(screen->devicePixelRatio());
                   });
  MakePointer(WindowPixelRatio(*window_));
  return true;
}

void QtPlatform::Loop(vcl::TForm& main_form) {
  if (!main_form.Closed()) app_.exec();
  window_.reset();
}

}  // namespace qtview
