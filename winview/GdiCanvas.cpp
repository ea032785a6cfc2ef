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

GdiCanvas::GdiCanvas(BackBuffer& buffer, Fonts& fonts, double scale, std::optional<vcl::TColor> key)
    : buffer_(buffer),
      fonts_(fonts),
      scale_(scale),
      key_(key),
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
  const ui::DeviceRect r = ui::ToDevice(ui::RectF{left_ + x, top_ + y, width, height}, scale_);
  return RECT{r.left, r.top, r.right, r.bottom};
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

// A drawing at another size than its own, smoothed: each device pixel
// takes the four pixels of the drawing around its centre, weighted by how
// near they are, with their colours premultiplied by their alpha, so that a
// transparent pixel lends no colour to the edge of an opaque one. (GDI's own
// smoothing stretch ignores alpha, and AlphaBlend does not smooth.)
void GdiCanvas::Blend(const RECT& device, const vcl::TPicture& drawing) {
  const int width = device.right - device.left, height = device.bottom - device.top;
  if (width <= 0 || height <= 0) return;
  GdiFlush();
  RECT inside{};
  const RECT bounds{0, 0, buffer_.Width(), buffer_.Height()};
  if (!IntersectRect(&inside, &device, &clip_) || !IntersectRect(&inside, &inside, &bounds)) {
    return;
  }
  const int source_width = drawing.Width(), source_height = drawing.Height();
  // Premultiplied channels of the drawing, alpha first, in floats.
  std::vector<float> source(static_cast<size_t>(source_width) * source_height * 4);
  for (size_t i = 0; i < drawing.Pixels().size(); ++i) {
    const vcl::Pixel p = drawing.Pixels()[i];
    const float alpha = static_cast<float>(p >> 24) / 255.0f;
    source[i * 4] = alpha;
    source[i * 4 + 1] = alpha * static_cast<float>((p >> 16) & 0xFF);
    source[i * 4 + 2] = alpha * static_cast<float>((p >> 8) & 0xFF);
    source[i * 4 + 3] = alpha * static_cast<float>(p & 0xFF);
  }
  // Where a device pixel's centre falls in the drawing: the lower of the
  // two pixels on each side and the weight of the upper one.
  struct Tap {
    int low, high;
    float weight;
  };
  const auto taps = [](int count, int source_count, int offset, int from, int to) {
    std::vector<Tap> out;
    const double ratio = double(source_count) / count;
    for (int d = from; d < to; ++d) {
      const double at = std::clamp((d - offset + 0.5) * ratio - 0.5, 0.0, source_count - 1.0);
      const int low = static_cast<int>(at);
      out.push_back({low, std::min(low + 1, source_count - 1), static_cast<float>(at - low)});
    }
    return out;
  };
  const auto columns = taps(width, source_width, device.left, inside.left, inside.right);
  const auto rows = taps(height, source_height, device.top, inside.top, inside.bottom);
  const auto channel = [&](int x, int y, int c) {
    return source[(static_cast<size_t>(y) * source_width + x) * 4 + static_cast<size_t>(c)];
  };
  constexpr uint32_t kNear = 7;
  const uint32_t key_blue = key_ ? static_cast<uint32_t>(*key_) & 0xFF : 0;
  const auto NearKey = [this](uint32_t pixel) {
    if (!key_) return false;
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = static_cast<int>((pixel >> shift) & 0xFF);
      const int b = static_cast<int>((static_cast<uint32_t>(*key_) >> shift) & 0xFF);
      if (std::abs(a - b) > static_cast<int>(kNear)) return false;
    }
    return true;
  };
  uint32_t* bits = buffer_.Bits();
  for (LONG y = inside.top; y < inside.bottom; ++y) {
    const Tap& row = rows[static_cast<size_t>(y - inside.top)];
    uint32_t* line = bits + static_cast<size_t>(y) * buffer_.Width();
    for (LONG x = inside.left; x < inside.right; ++x) {
      const Tap& column = columns[static_cast<size_t>(x - inside.left)];
      float mixed[4];
      for (int c = 0; c < 4; ++c) {
        const float top = channel(column.low, row.low, c) * (1 - column.weight) +
                          channel(column.high, row.low, c) * column.weight;
        const float bottom = channel(column.low, row.high, c) * (1 - column.weight) +
                             channel(column.high, row.high, c) * column.weight;
        mixed[c] = top * (1 - row.weight) + bottom * row.weight;
      }
      if (mixed[0] <= 0.0f) continue;
      // Source over what lies below.
      const uint32_t below = line[x];
      uint32_t out = 0;
      for (int c = 1; c < 4; ++c) {
        const int shift = 8 * (3 - c);
        const float under = static_cast<float>((below >> shift) & 0xFF);
        const float value = mixed[c] + under * (1 - mixed[0]);
        out |= static_cast<uint32_t>(std::clamp(std::lround(value), 0L, 255L)) << shift;
      }
      // The window cuts only the key pixels the looks meant: a blend that
      // comes out in the key colour, or near enough that a screen of fewer
      // colours would make it that, is moved off it in blue.
      if (NearKey(out)) {
        const uint32_t blue = key_blue >= 128 ? key_blue - kNear - 1 : key_blue + kNear + 1;
        out = (out & 0xFFFF00u) | blue;
      }
      line[x] = out;
    }
  }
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
