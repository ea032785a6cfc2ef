// Turns the XPM drawings of an icon or a pointer into a Windows .ico or
// .cur file holding all of them, each as a 32-bit image with its mask:
//
//   xpm_to_ico icon|cursor <output> <drawing.xpm> [<drawing@2x.xpm> ...]
//
// The first drawing is the 1x one; the others are as many times larger as
// their sizes say. A pointer's hot spot is the first drawing's, scaled.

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
      // Alpha is 0 or 255; a transparent pixel is black, as the mask
      // leaves what lies below.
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
  const vcl::TPicture& first = pictures.front();

  std::string header;
  Put16(header, 0);
  Put16(header, cursor ? 2 : 1);
  Put16(header, static_cast<unsigned>(pictures.size()));
  std::string images;
  const uint32_t data_start = static_cast<uint32_t>(6 + 16 * pictures.size());
  for (const vcl::TPicture& picture : pictures) {
    const std::string image = IconImage(picture);
    // The scale of this drawing, by its width against the first one's.
    const int scale = picture.Width() / first.Width();
    header += static_cast<char>(picture.Width() == 256 ? 0 : picture.Width());
    header += static_cast<char>(picture.Height() == 256 ? 0 : picture.Height());
    header += '\0';  // no palette
    header += '\0';
    if (cursor) {
      Put16(header, static_cast<unsigned>(first.HotX() * scale));
      Put16(header, static_cast<unsigned>(first.HotY() * scale));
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
