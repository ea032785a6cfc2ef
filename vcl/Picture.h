#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vcl {

// 0xAARRGGBB; alpha 0 is a transparent pixel.
using Pixel = uint32_t;

// A bitmap held as plain pixels, so the records stay free of any toolkit.
class TPicture {
 public:
  TPicture() = default;
  TPicture(int width, int height, std::vector<Pixel> pixels, int hot_x = 0, int hot_y = 0);

  // Reads the subset of XPM that our pictures use: one or two characters per
  // pixel, colours "#RRGGBB" or "None", an optional hot spot. Returns nothing
  // on malformed input.
  static std::optional<TPicture> FromXpm(std::string_view text);

  bool Empty() const { return pixels_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int HotX() const { return hot_x_; }
  int HotY() const { return hot_y_; }
  Pixel At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const std::vector<Pixel>& Pixels() const { return pixels_; }

  friend bool operator==(const TPicture&, const TPicture&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  int hot_x_ = 0;
  int hot_y_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace vcl
