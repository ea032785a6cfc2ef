#pragma once

#include <QFont>
#include <QPainter>
#include <optional>

#include "ui/Canvas.h"

namespace qtview {

// The controls' looks drawn with a QPainter, at the scale of the device it
// paints on.
class QtCanvas : public ui::Canvas {
 public:
  explicit QtCanvas(QPainter& painter) : painter_(painter) {}

  double Scale() const override;
  void FillRect(const vcl::TRect& r, vcl::TColor colour) override;
  void FillRect(const ui::RectF& r, vcl::TColor colour) override;
  void DrawImage(const ui::RectF& target, const vcl::TPicture& drawing, int drawing_scale) override;
  // A font without a name is the one the painter has: the widget's.
  void DrawText(const vcl::TRect& area, const vcl::AnsiString& text, const vcl::TFont& font,
                vcl::TColor colour) override;

  // For a painter on a picture, not on the control's widget: the font the
  // widget would have, which a named font is filled in from, as a widget's
  // painter fills it in from the widget's.
  void SetWidgetFont(const QFont& font);

 private:
  QPainter& painter_;
  std::optional<QFont> widget_font_;
};

}  // namespace qtview
