#pragma once

#include <cstdint>
#include <optional>

#include "ui/Canvas.h"
#include "winview/Fonts.h"
#include "winview/Win32.h"

namespace winview {

inline COLORREF ToColorRef(vcl::TColor colour) {
  return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// Where a window is drawn before it is shown in one piece: a 32-bit DIB
// section in a memory DC, whose pixels the canvas may also write itself.
class BackBuffer {
 public:
  BackBuffer() = default;
  ~BackBuffer();
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  // Makes the buffer at least this many device pixels; false if GDI could not.
  bool Fit(int width, int height);
  HDC Dc() const { return dc_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Top-down rows of 0x00RRGGBB.
  uint32_t* Bits() const { return bits_; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
  uint32_t* bits_ = nullptr;
  int width_ = 0, height_ = 0;
};

// The looks' canvas over GDI. It draws one control at a time: Place says
// where the control stands in the window and what of the window it may
// cover; coordinates are then the control's own, in window pixels.
class GdiCanvas : public ui::Canvas {
 public:
  // `key`: the colour the window cuts away, which no smoothed pixel may come
  // out in.
  GdiCanvas(BackBuffer& buffer, Fonts& fonts, double scale,
            std::optional<vcl::TColor> key = std::nullopt);
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  // `left`, `top`: the control's corner in window pixels; `clip`: device
  // pixels of the window that it may draw on.
  void Place(int left, int top, const RECT& clip);

  double Scale() const override { return scale_; }
  void FillRect(const vcl::TRect& r, vcl::TColor colour) override;
  void FillRect(const ui::RectF& r, vcl::TColor colour) override;
  void DrawImage(const ui::RectF& target, const vcl::TPicture& drawing, int drawing_scale) override;
  void DrawText(const vcl::TRect& area, const vcl::AnsiString& text, const vcl::TFont& font,
                vcl::TColor colour) override;

 private:
  // Window pixels of the control to device pixels of the window, the edges
  // rounded as ui::ToDevice rounds them.
  RECT ToDevice(double x, double y, double width, double height) const;
  void Blend(const RECT& device, const vcl::TPicture& drawing);

  BackBuffer& buffer_;
  Fonts& fonts_;
  double scale_;
  std::optional<vcl::TColor> key_;
  int left_ = 0, top_ = 0;
  RECT clip_{};
  HRGN clip_region_;
  HGDIOBJ old_font_;
};

}  // namespace winview
