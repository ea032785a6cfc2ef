#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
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

  // Loads a picture of resources/ by file name, with the sharper drawings
  // "name@2x.xpm" and "name@3x.xpm" beside it when the program holds them.
  static std::optional<TPicture> FromResource(std::string_view name);

  bool Empty() const { return pixels_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int HotX() const { return hot_x_; }
  int HotY() const { return hot_y_; }
  Pixel At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const std::vector<Pixel>& Pixels() const { return pixels_; }

  // The same picture drawn for a screen that scales the window by `scale`
  // (2 or 3): `scale` times as wide and as high. The game never looks at
  // these; a renderer picks the one that suits its screen. A drawing given
  // as XPM text is read only when first asked for, so that a screen that
  // needs none pays nothing for it; the text must outlive the picture (the
  // program's resources do). Copies share the drawings.
  void AddVariant(int scale, TPicture sharper);
  void AddVariant(int scale, std::string_view xpm);
  // The drawing for `scale` (1 is this one); nullptr when there is none, or
  // when its text is no picture `scale` times the size.
  const TPicture* Variant(int scale) const;
  // The scales a drawing was given for, ascending, 1 first.
  std::vector<int> Scales() const;

  friend bool operator==(const TPicture& a, const TPicture& b);

 private:
  class Sharper;

  int width_ = 0;
  int height_ = 0;
  int hot_x_ = 0;
  int hot_y_ = 0;
  std::vector<Pixel> pixels_;
  std::vector<std::pair<int, std::shared_ptr<const Sharper>>> variants_;
};

}  // namespace vcl
