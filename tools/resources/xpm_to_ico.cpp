// Turns the XPM drawings of an icon or a pointer into a Windows .ico or
// .cur file holding all of them, each as a 32-bit image with its mask:
//
//   xpm_to_ico icon|cursor <output> <drawing.xpm> [<drawing@2x.xpm> ...]
//
// The first drawing is the 1x one; the others are as many times larger as
// their sizes say. A pointer's hot spot is the first drawing's, scaled.
// Where there is a 2x drawing, a 1.5x one is made from it, smoothed down,
// for the screens of 144 dpi, which Windows would otherwise give the 2x one
// shrunk with no smoothing, or the 1x one stretched.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/Picture.h"
#include "vcl/Resources.h"

namespace vcl {
// This tool has no resources built in; it reads its drawings from files.
std::optional<std::string_view> FindResource(std::string_view) {
  return std::nullopt;
}
}  // namespace vcl

namespace {

void Put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// One image as an icon file holds it: a bitmap header of twice the height
// (colours above the mask), the colours bottom-up in BGRA, then the mask,
// one bit a pixel, set where the image is transparent, rows padded to 32
// bits.
std::string IconImage(const vcl::TPicture& picture) {
  const int width = picture.Width();
  const int height = picture.Height();
  const int mask_row = ((width + 31) / 32) * 4;
  std::string out;
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height * 2));
  Put16(out, 1);   // planes
  Put16(out, 32);  // bits a pixel
  Put32(out, 0);   // BI_RGB
  Put32(out, static_cast<uint32_t>(width * height * 4 + mask_row * height));
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const vcl::Pixel p = picture.At(x, y);
      // A transparent pixel is black, as the mask leaves what lies below;
      // the colours are not premultiplied.
      Put32(out, (p >> 24) ? p : 0);
    }
  }
  for (int y = height - 1; y >= 0; --y) {
    std::string row(static_cast<size_t>(mask_row), '\0');
    for (int x = 0; x < width; ++x) {
      if (!(picture.At(x, y) >> 24))
        row[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    }
    out += row;
  }
  return out;
}

// `picture` made `width` by `height`, smaller: each new pixel is the mean of
// the part of the drawing it covers, the colours weighed by their alpha so
// that a transparent pixel lends no colour to an opaque one's edge.
vcl::TPicture SmoothedDown(const vcl::TPicture& picture, int width, int height) {
  const double sx = double(picture.Width()) / width, sy = double(picture.Height()) / height;
  // How much of the drawing's pixel `i` the span [from, to) covers.
  const auto overlap = [](int i, double from, double to) {
    return std::max(0.0, std::min(to, i + 1.0) - std::max(from, double(i)));
  };
  std::vector<vcl::Pixel> pixels;
  pixels.reserve(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double sum[4] = {0, 0, 0, 0};
      for (int v = static_cast<int>(y * sy); v < std::ceil((y + 1) * sy); ++v) {
        const double wy = overlap(v, y * sy, (y + 1) * sy);
        for (int u = static_cast<int>(x * sx); u < std::ceil((x + 1) * sx); ++u) {
          const double w = wy * overlap(u, x * sx, (x + 1) * sx);
          const vcl::Pixel p = picture.At(u, v);
          const double alpha = (p >> 24) / 255.0;
          sum[0] += w * alpha;
          for (int c = 1; c < 4; ++c) sum[c] += w * alpha * ((p >> (8 * (3 - c))) & 0xFF);
        }
      }
      const double area = sx * sy;
      const double alpha = sum[0] / area;
      vcl::Pixel out = 0;
      if (alpha > 0) {
        out = static_cast<vcl::Pixel>(std::lround(alpha * 255)) << 24;
        for (int c = 1; c < 4; ++c) {
          const long value = std::lround(sum[c] / area / alpha);
          out |= static_cast<vcl::Pixel>(std::clamp(value, 0L, 255L)) << (8 * (3 - c));
        }
      }
      pixels.push_back(out);
    }
  }
  return vcl::TPicture(width, height, std::move(pixels));
}

std::optional<vcl::TPicture> Read(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return vcl::TPicture::FromXpm(text);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::cerr << "usage: xpm_to_ico icon|cursor <output> <drawing.xpm>...\n";
    return 2;
  }
  const std::string_view kind = argv[1];
  if (kind != "icon" && kind != "cursor") {
    std::cerr << "xpm_to_ico: the kind is icon or cursor, not " << kind << "\n";
    return 2;
  }
  const bool cursor = kind == "cursor";
  std::vector<vcl::TPicture> pictures;
  for (int i = 3; i < argc; ++i) {
    auto picture = Read(argv[i]);
    if (!picture || picture->Empty() || picture->Width() > 256 || picture->Height() > 256) {
      std::cerr << "xpm_to_ico: " << argv[i] << " is no drawing of up to 256 pixels\n";
      return 1;
    }
    pictures.push_back(*std::move(picture));
  }
  for (size_t i = 1; i < pictures.size(); ++i) {
    const vcl::TPicture& first = pictures.front();
    if (pictures[i].Width() != 2 * first.Width()) continue;
    const int width = static_cast<int>(std::lround(first.Width() * 1.5));
    const int height = static_cast<int>(std::lround(first.Height() * 1.5));
    pictures.insert(pictures.begin() + static_cast<std::ptrdiff_t>(i),
                    SmoothedDown(pictures[i], width, height));
    break;
  }
  const vcl::TPicture& first = pictures.front();

  std::string header;
  Put16(header, 0);
  Put16(header, cursor ? 2 : 1);
  Put16(header, static_cast<unsigned>(pictures.size()));
  std::string images;
  const uint32_t data_start = static_cast<uint32_t>(6 + 16 * pictures.size());
  for (const vcl::TPicture& picture : pictures) {
    const std::string image = IconImage(picture);
    // The hot spot's place at this drawing's scale, by its width against
    // the first one's.
    const auto scaled = [&](int at) {
      return static_cast<unsigned>(at * picture.Width() / first.Width());
    };
    header += static_cast<char>(picture.Width() == 256 ? 0 : picture.Width());
    header += static_cast<char>(picture.Height() == 256 ? 0 : picture.Height());
    header += '\0';  // no palette
    header += '\0';
    if (cursor) {
      Put16(header, scaled(first.HotX()));
      Put16(header, scaled(first.HotY()));
    } else {
      Put16(header, 1);   // planes
      Put16(header, 32);  // bits a pixel
    }
    Put32(header, static_cast<uint32_t>(image.size()));
    Put32(header, data_start + static_cast<uint32_t>(images.size()));
    images += image;
  }

  std::ofstream out(argv[2], std::ios::binary);
  out << header << images;
  out.close();
  if (!out) {
    std::cerr << "xpm_to_ico: could not write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
