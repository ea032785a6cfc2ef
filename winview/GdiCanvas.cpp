#include "winview/GdiCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "winview/WinText.h"

namespace winview {

BackBuffer::~BackBuffer() {
  if (dc_) {
    SelectObject(dc_, old_bitmap_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
}

bool BackBuffer::Fit(int width, int height) {
  if (dc_ && width <= width_ && height <= height_) return true;
  width = std::max(width, width_);
  height = std::max(height, height_);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return false;
  if (!dc_) {
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_) {
      DeleteObject(bitmap);
      return false;
    }
    old_bitmap_ = SelectObject(dc_, bitmap);
  } else {
    SelectObject(dc_, bitmap);
    DeleteObject(bitmap_);
  }
  bitmap_ = bitmap;
  bits_ = static_cast<uint32_t*>(bits);
  width_ = width;
  height_ = height;
  return true;
}

GdiCanvas::GdiCanvas(BackBuffer& buffer, Fonts& fonts, double scale)
    : buffer_(buffer),
      fonts_(fonts),
      scale_(scale),
      clip_region_(CreateRectRgn(0, 0, 0, 0)),
      old_font_(GetCurrentObject(buffer.Dc(), OBJ_FONT)) {
  SetBkMode(buffer_.Dc(), TRANSPARENT);
}

GdiCanvas::~GdiCanvas() {
  SelectClipRgn(buffer_.Dc(), nullptr);
  SelectObject(buffer_.Dc(), old_font_);
  DeleteObject(clip_region_);
}

void GdiCanvas::Place(int left, int top, const RECT& clip) {
  left_ = left;
  top_ = top;
  clip_ = clip;
  SetRectRgn(clip_region_, clip.left, clip.top, clip.right, clip.bottom);
  SelectClipRgn(buffer_.Dc(), clip_region_);
}

RECT GdiCanvas::ToDevice(double x, double y, double width, double height) const {
  const auto device = [this](double window) {
    return static_cast<LONG>(std::lround(window * scale_));
  };
  return RECT{device(left_ + x), device(top_ + y), device(left_ + x + width),
              device(top_ + y + height)};
}

void GdiCanvas::FillRect(const vcl::TRect& r, vcl::TColor colour) {
  FillRect(ui::RectF{double(r.left), double(r.top), double(r.width), double(r.height)}, colour);
}

void GdiCanvas::FillRect(const ui::RectF& r, vcl::TColor colour) {
  const RECT device = ToDevice(r.x, r.y, r.width, r.height);
  HDC dc = buffer_.Dc();
  SetDCBrushColor(dc, ToColorRef(colour));
  ::FillRect(dc, &device, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void GdiCanvas::DrawImage(const ui::RectF& target, const vcl::TPicture& drawing,
                          int drawing_scale) {
  if (drawing.Empty()) return;
  const RECT device = ToDevice(target.x, target.y, target.width, target.height);
  const bool exact = std::abs(scale_ - drawing_scale) < 1e-6 &&
                     device.right - device.left == drawing.Width() &&
                     device.bottom - device.top == drawing.Height();
  if (!exact) return Blend(device, drawing);
  // Pixel for pixel, written straight into the buffer: the key colour comes
  // out exactly, as the cut needs it, and a transparent pixel leaves what
  // lies below.
  GdiFlush();
  RECT inside{};
  const RECT bounds{0, 0, buffer_.Width(), buffer_.Height()};
  if (!IntersectRect(&inside, &device, &clip_) || !IntersectRect(&inside, &inside, &bounds)) {
    return;
  }
  uint32_t* bits = buffer_.Bits();
  for (LONG y = inside.top; y < inside.bottom; ++y) {
    uint32_t* row = bits + static_cast<size_t>(y) * buffer_.Width();
    for (LONG x = inside.left; x < inside.right; ++x) {
      const vcl::Pixel pixel = drawing.At(x - device.left, y - device.top);
      if (pixel >> 24) row[x] = pixel & 0xFFFFFF;
    }
  }
}

// A drawing at another size than its own: GDI stretches it, transparent
// pixels left out by their (premultiplied) alpha.
void GdiCanvas::Blend(const RECT& device, const vcl::TPicture& drawing) {
  std::vector<uint32_t> premultiplied(drawing.Pixels().size());
  std::transform(drawing.Pixels().begin(), drawing.Pixels().end(), premultiplied.begin(),
                 [](vcl::Pixel p) { return (p >> 24) ? (0xFF000000u | (p & 0xFFFFFF)) : 0u; });
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = drawing.Width();
  info.bmiHeader.biHeight = -drawing.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return;
  std::copy(premultiplied.begin(), premultiplied.end(), static_cast<uint32_t*>(bits));
  HDC source = CreateCompatibleDC(buffer_.Dc());
  HGDIOBJ old = SelectObject(source, bitmap);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(buffer_.Dc(), device.left, device.top, device.right - device.left,
             device.bottom - device.top, source, 0, 0, drawing.Width(), drawing.Height(), blend);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
}

void GdiCanvas::DrawText(const vcl::TRect& area, const vcl::AnsiString& text,
                         const vcl::TFont& font, vcl::TColor colour) {
  if (text.empty()) return;
  HDC dc = buffer_.Dc();
  SelectObject(dc, fonts_.Get(font, scale_));
  SetTextColor(dc, ToColorRef(colour));
  RECT device = ToDevice(area.left, area.top, area.width, area.height);
  const std::wstring wide = ToWide(text);
  ::DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &device,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace winview
