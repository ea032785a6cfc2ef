#include "webview/PageCanvas.h"

#include <cmath>
#include <string>

#include "ui/Fonts.h"
#include "vcl/Cp1251.h"
#include "webview/PageCalls.h"

namespace webview {

void PageCanvas::Place(int left, int top) {
  left_ = left;
  top_ = top;
}

PageCanvas::DeviceRect PageCanvas::ToDevice(double x, double y, double width, double height) const {
  const auto device = [this](double window) {
    return static_cast<int>(std::lround(window * scale_));
  };
  const int x0 = device(left_ + x), y0 = device(top_ + y);
  return {x0, y0, device(left_ + x + width) - x0, device(top_ + y + height) - y0};
}

void PageCanvas::FillRect(const vcl::TRect& r, vcl::TColor colour) {
  FillRect(ui::RectF{double(r.left), double(r.top), double(r.width), double(r.height)}, colour);
}

void PageCanvas::FillRect(const ui::RectF& r, vcl::TColor colour) {
  const DeviceRect d = ToDevice(r.x, r.y, r.width, r.height);
  if (d.width <= 0 || d.height <= 0) return;
  velmor_page_fill(d.x, d.y, d.width, d.height, colour);
}

void PageCanvas::DrawImage(const ui::RectF& target, const vcl::TPicture& drawing,
                           int drawing_scale) {
  if (drawing.Empty()) return;
  const DeviceRect d = ToDevice(target.x, target.y, target.width, target.height);
  if (d.width <= 0 || d.height <= 0) return;
  // Pixel for pixel where the drawing was made for this scale and fits the
  // target exactly, else smoothed.
  const bool exact = std::abs(scale_ - drawing_scale) < 1e-6 && d.width == drawing.Width() &&
                     d.height == drawing.Height();
  velmor_page_image(d.x, d.y, d.width, d.height, drawing.Pixels().data(), drawing.Width(),
                    drawing.Height(), exact ? 0 : 1);
}

void PageCanvas::DrawText(const vcl::TRect& area, const vcl::AnsiString& text,
                          const vcl::TFont& font, vcl::TColor colour) {
  if (text.empty()) return;
  const DeviceRect d = ToDevice(area.left, area.top, area.width, area.height);
  const std::string utf8 = vcl::cp1251::ToUtf8(text);
  velmor_page_text(d.x, d.y, d.width, d.height, utf8.c_str(), CssFont(font, scale_).c_str(),
                   colour);
}

std::string CssFont(const vcl::TFont& font, double scale) {
  std::string css = font.bold ? "bold " : "";
  // A record's height is the characters' height, as a CSS size is.
  const long size = std::lround((font.height > 0 ? font.height : 11) * scale);
  css += std::to_string(size) + "px ";
  // The faces in the rulebook's order, the browser taking the first it has;
  // the kind last, for the browser's own nearest face.
  const ui::FontFaces faces = ui::FacesFor(font.name);
  for (const std::string& face : faces.faces) css += "\"" + face + "\", ";
  css += faces.kind == ui::FaceKind::Monospace ? "monospace" : "sans-serif";
  return css;
}

}  // namespace webview
