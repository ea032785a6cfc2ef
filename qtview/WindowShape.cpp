/*
 * Works out a region by replaying the form's control tree as set operations on one QRegion. Each
 * control first takes away what it covers, then adds what it paints in the key colour, so later
 * controls override earlier ones. A false from any step ends the walk, and the partly built region
 * is dropped.
 */
#include "qtview/WindowShape.h"

#include "qtview/ControlWidgets.h"
#include "ui/ControlTraits.h"
#include "vcl/Colors.h"

namespace qtview {
namespace {

using vcl::ControlKind;

class Painter {
 public:
  explicit Painter(QRgb key) : key_(key) {}

  // Paints `control` at `origin` (its parent's corner in the window), then
  // its children in ui::PaintOrder, as the window stacks their widgets.
  bool Paint(const vcl::TControl& control, QPoint origin) {
    // A hidden control takes its whole subtree out of the walk, and so does a memo.
    if (!control.Visible() || control.Kind() == ControlKind::Memo) return true;
    const vcl::TRect& b = control.Bounds;
    const QRect rect(origin + QPoint(b.left, b.top), QSize(b.width, b.height));
    if (!PaintOwn(control, rect)) return false;
    for (const vcl::TControl* child : ui::PaintOrder(control)) {
      // Bounds are relative to the parent, so the children start from this control's corner.
      if (!Paint(*child, rect.topLeft())) return false;
    }
    return true;
  }

  const QRegion& Keyed() const { return keyed_; }

 private:
  bool PaintOwn(const vcl::TControl& control, const QRect& rect) {
    switch (control.Kind()) {
      case ControlKind::Panel:
        keyed_ -= rect;
        return true;
      case ControlKind::Shape: {
        keyed_ -= rect;
        const auto brush = control.Style.find("Brush.Color");
        const vcl::TColor colour = brush == control.Style.end()
                                       ? vcl::clWhite
                                       : vcl::ColorByName(brush->second).value_or(vcl::clWhite);
        // The one-pixel border is never keyed: a 20 by 20 shape at (10, 10) keys 18 by 18 pixels
        // from (11, 11). A missing or unknown brush colour counts as white.
        if ((0xFF000000u | colour) == key_) keyed_ += rect.adjusted(1, 1, -1, -1);
        return true;
      }
      case ControlKind::Image:
        return PaintPicture(control, rect);
      default:
        // Text and frames on a transparent ground: fine where nothing under
        // them is keyed.
        return !keyed_.intersects(rect);
    }
  }

  bool PaintPicture(const vcl::TControl& control, const QRect& rect) {
    const vcl::TPicture& picture = control.Picture();
    if (picture.Empty()) return true;
    const QSize size(picture.Width(), picture.Height());
    const auto stretch = control.Style.find("Stretch");
    // Once resized, picture pixels no longer match window pixels one to one.
    if (stretch != control.Style.end() && stretch->second == "True" && size != rect.size()) {
      return !keyed_.intersects(rect);
    }
    const QRegion clip(rect);
    const auto where = [&](auto wanted) {
      // Runs of wanted pixels, row by row: a picture has few of them.
      QRegion region;
      for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width();) {
          if (!wanted(picture.At(x, y))) {
            ++x;
            continue;
          }
          const int start = x;
          while (x < picture.Width() && wanted(picture.At(x, y))) ++x;
          // Wanted pixels 3 to 5 of row 2 give QRect(3, 2, 3, 1).
          region += QRect(start, y, x - start, 1);
        }
      }
      return region.translated(rect.topLeft()) & clip;
    };
    // This must come before the addition: key pixels are opaque, so the other order would remove
    // them again. Partly transparent pixels also count as covering.
    keyed_ -= where([](vcl::Pixel p) { return (p >> 24) != 0; });
    keyed_ += where([this](vcl::Pixel p) { return p == key_; });
    return true;
  }

  QRgb key_;
  QRegion keyed_;
};

}  // namespace

std::optional<QRegion> KeyColouredRegion(const vcl::TForm& form) {
  const auto key = KeyColour(form);
  // Without a key colour the answer is known and empty, unlike the nullopt below.
  if (!key) return QRegion();
  // Made opaque to compare equal with whole pixels, alpha included.
  Painter painter(0xFF000000u | *key);
  for (const vcl::TControl* child : ui::PaintOrder(form)) {
    if (!painter.Paint(*child, QPoint(0, 0))) return std::nullopt;
  }
  return painter.Keyed();
}

}  // namespace qtview
