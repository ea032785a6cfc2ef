/*
 * Turns the colours, pictures, fonts and strings of each canvas call into Qt's and passes them to
 * a borrowed QPainter in logical coordinates; here Scale() only decides how a picture is drawn.
 */
#include "qtview/QtCanvas.h"

#include <QPaintDevice>

#include "qtview/ControlWidgets.h"
#include "qtview/QtText.h"

namespace qtview {

double QtCanvas::Scale() const {
  return painter_.device()->devicePixelRatioF();
}

void QtCanvas::FillRect(const vcl::TRect& r, vcl::TColor colour) {
  painter_.fillRect(QRect(r.left, r.top, r.width, r.height), ToQColor(colour));
}

void QtCanvas::FillRect(const ui::RectF& r, vcl::TColor colour) {
  painter_.fillRect(QRectF(r.x, r.y, r.width, r.height), ToQColor(colour));
}

void QtCanvas::DrawImage(const ui::RectF& target, const vcl::TPicture& drawing, int drawing_scale) {
  QImage image = ToQImage(drawing);
  image.setDevicePixelRatio(drawing_scale);
  const QRectF at(target.x, target.y, target.width, target.height);
  // Pixel for pixel where the ratios agree, else smoothed to the painter's.
  const QSizeF logical = QSizeF(image.size()) / image.devicePixelRatio();
  // A 40 by 40 drawing at scale 2 is 20 by 20 logically: a 20 by 20 target takes it unsmoothed at
  // ratio 2, but not at 1.5.
  if (image.devicePixelRatio() == Scale() && logical == at.size()) {
    painter_.drawImage(at.topLeft(), image);
    return;
  }
  // The painter is the caller's, so the smoothing hint must not outlast this picture.
  painter_.save();
  painter_.setRenderHint(QPainter::SmoothPixmapTransform);
  painter_.drawImage(at, image);
  painter_.restore();
}

void QtCanvas::DrawText(const vcl::TRect& area, const vcl::AnsiString& text, const vcl::TFont& font,
                        vcl::TColor colour) {
  if (!font.name.empty()) {
    painter_.setFont(widget_font_ ? ToQFont(font).resolve(*widget_font_) : ToQFont(font));
  }
  painter_.setPen(ToQColor(colour));
  painter_.drawText(QRect(area.left, area.top, area.width, area.height), Qt::AlignCenter,
                    ToQString(text));
}

void QtCanvas::SetWidgetFont(const QFont& font) {
  // Set on the painter too, so that text with an unnamed font uses it.
  widget_font_ = font;
  painter_.setFont(font);
}

}  // namespace qtview
