#pragma once

#include <QPainter>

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

 private:
  QPainter& painter_;
};

}  // namespace qtview
