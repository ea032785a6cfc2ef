#pragma once

#include <map>
#include <tuple>

#include "vcl/Controls.h"
#include "winview/Win32.h"

namespace winview {

// The GDI fonts of the records' fonts, made once each and kept for the
// window's life.
class Fonts {
 public:
  Fonts() = default;
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // `font` at `scale` device pixels to a window pixel: its height is the
  // height of the characters (the em), as a pixel size is on Linux.
  HFONT Get(const vcl::TFont& font, double scale);

 private:
  std::map<std::tuple<std::string, int, bool>, HFONT> fonts_;
};

}  // namespace winview
