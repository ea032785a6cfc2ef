#include "qtview/FirstFrame.h"

#include <QApplication>
#include <QPaintDevice>

#include "qtview/ControlWidgets.h"
#include "qtview/QtCanvas.h"
#include "ui/Canvas.h"
#include "ui/PaintWalk.h"

namespace qtview {
namespace {

// The font a control's widget paints with: its record's, where it names
// one, filled in from its parent's, as Qt hands fonts down its widgets;
// the window's own filled in from the application's.
QFont WidgetFont(const vcl::TControl& control) {
  const QFont inherited = control.Parent() ? WidgetFont(*control.Parent()) : QApplication::font();
  return control.Font.name.empty() ? inherited : ToQFont(control.Font).resolve(inherited);
}

}  // namespace

void PaintFirstFrame(QPainter& painter, const vcl::TForm& form, const QRegion& cut) {
  const qreal ratio = painter.device()->devicePixelRatioF();
  {
    QtCanvas canvas(painter);
    const auto place = [&](int x, int y, const ui::DeviceRect& clip) {
      painter.resetTransform();
      painter.setClipRect(QRectF(clip.left / ratio, clip.top / ratio,
                                 (clip.right - clip.left) / ratio,
                                 (clip.bottom - clip.top) / ratio));
      painter.translate(x, y);
    };
    // Each control is drawn in its widget's font, as its widget's painter
    // would begin with it.
    const auto state_of = [&](const vcl::TControl& control) {
      canvas.SetWidgetFont(WidgetFont(control));
      return ui::ControlState{};
    };
    canvas.SetWidgetFont(WidgetFont(form));
    ui::PaintForm(canvas, form,
                  ui::ToDevice(vcl::TRect{0, 0, form.Bounds.width, form.Bounds.height}, ratio),
                  place, state_of);
  }
  painter.resetTransform();
  painter.setClipping(false);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& r : cut) painter.fillRect(r, Qt::transparent);
}

QImage DrawFirstFrame(const vcl::TForm& form, qreal device_pixel_ratio, const QRegion& cut) {
  const ui::DeviceRect size =
      ui::ToDevice(vcl::TRect{0, 0, form.Bounds.width, form.Bounds.height}, device_pixel_ratio);
  QImage image(size.right, size.bottom, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(device_pixel_ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  PaintFirstFrame(painter, form, cut);
  return image;
}

}  // namespace qtview
