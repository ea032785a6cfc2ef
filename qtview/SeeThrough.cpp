#include "qtview/SeeThrough.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QWindow>

namespace qtview {

// Lies over every other child of the window, takes no input, and is painted
// last: it clears the cut pixels, whatever the controls below painted there.
class SeeThrough::Clearer : public QWidget {
 public:
  explicit Clearer(QWidget& window) : QWidget(&window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window.rect());
  }

  void SetRegion(const QRegion& region) {
    if (region == region_) return;
    update(region_ + region);
    region_ = region;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (region_.isEmpty()) return;
    QPainter p(this);
    // Only a drawing that keeps alpha can show a hole. An opaque picture of
    // the window (a screenshot, the 1x drawing the shape may be cut from)
    // keeps the key colour.
    const QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    if (target && target->devType() == QInternal::Image &&
        !static_cast<const QImage*>(target)->hasAlphaChannel()) {
      return;
    }
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Rectangle by rectangle, as the controls fill theirs, so that at any
    // scale the edges round the same way as theirs and as the mask's.
    for (const QRect& r : region_) p.fillRect(r, Qt::transparent);
  }

 private:
  QRegion region_;
};

SeeThrough::SeeThrough(QWidget& window) : QObject(&window), window_(window) {
  window.setAttribute(Qt::WA_TranslucentBackground);
  clearer_ = new Clearer(window);
}

void SeeThrough::Cut(const QRegion& cut) {
  clearer_->raise();
  clearer_->SetRegion(cut);
  if (cut.isEmpty()) {
    window_.clearMask();
  } else {
    window_.setMask(QRegion(window_.rect()) - cut);
  }
  // QtWayland sends the input region again when it makes the window's shell
  // surface, after this, and then in device-independent pixels, so with
  // QT_SCALE_FACTOR at 2 it would cover a quarter of the window. Once the
  // window is exposed, the surface is there: the mask is sent again, scaled.
  QWindow* handle = window_.windowHandle();
  if (handle && !watching_handle_ && QGuiApplication::platformName().startsWith("wayland")) {
    handle->installEventFilter(this);
    watching_handle_ = true;
  }
}

void SeeThrough::KeepOver() {
  clearer_->raise();
}

bool SeeThrough::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose) {
    auto* handle = static_cast<QWindow*>(watched);
    if (handle->isExposed() && !handle->mask().isEmpty()) handle->setMask(handle->mask());
  }
  return false;
}

}  // namespace qtview
