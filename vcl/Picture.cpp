/*
 * Parses XPM text into pictures and keeps their larger drawings beside them. Reading goes from
 * quoted strings to header numbers, then to a palette table, then to one pixel per character code;
 * a failure at any step gives no picture. A picture loaded by resource name also gets the texts of
 * its @2x and @3x siblings, which are parsed only when Variant or a comparison needs them. The
 * list of drawings stays sorted by scale with one entry per scale, and lookup and comparison build
 * on that.
 */
#include "vcl/Picture.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "vcl/Resources.h"

namespace vcl {
namespace {

// The results are views into `text`, not copies. Whatever lies outside the quotes is skipped, a
// backslash has no special meaning, and a last quote without a partner ends the scan.
std::vector<std::string_view> QuotedStrings(std::string_view text) {
  std::vector<std::string_view> out;
  size_t pos = 0;
  while ((pos = text.find('"', pos)) != std::string_view::npos) {
    const size_t end = text.find('"', pos + 1);
    if (end == std::string_view::npos) break;
    out.push_back(text.substr(pos + 1, end - pos - 1));
    pos = end + 1;
  }
  return out;
}

// Stops at the first thing that is not a number in int range and keeps what came before, so "16 16
// 2 1" gives four values. Trailing spaces are harmless: from_chars fails on the empty rest.
std::vector<int> Numbers(std::string_view line) {
  std::vector<int> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    int value = 0;
    const auto [end, ec] = std::from_chars(line.data() + i, line.data() + line.size(), value);
    if (ec != std::errc()) break;
    out.push_back(value);
    i = static_cast<size_t>(end - line.data());
  }
  return out;
}

std::optional<Pixel> ParseColour(std::string_view spec) {
  // spec is what follows the pixel characters, e.g. "\tc #C0C0C0".
  const size_t key =
      spec.find(" c ") != std::string_view::npos ? spec.find(" c ") : spec.find("\tc ");
  if (key == std::string_view::npos) return std::nullopt;
  // Both forms of the key are three characters long, so one offset serves either.
  std::string_view value = spec.substr(key + 3);
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  value = value.substr(0, value.find(' '));
  if (value == "None" || value == "none") return Pixel{0};
  if (value.size() != 7 || value[0] != '#') return std::nullopt;
  uint32_t rgb = 0;
  const auto [end, ec] = std::from_chars(value.data() + 1, value.data() + 7, rgb, 16);
  // from_chars stops quietly at a bad digit, so the end is checked too: "#12G456" would otherwise
  // pass as 0x12.
  if (ec != std::errc() || end != value.data() + 7) return std::nullopt;
  return 0xFF000000u | rgb;
}

}  // namespace

// At computes its index from the width, so `pixels` must hold width times height values, row by
// row from the top.
TPicture::TPicture(int width, int height, std::vector<Pixel> pixels, int hot_x, int hot_y)
    : width_(width), height_(height), hot_x_(hot_x), hot_y_(hot_y), pixels_(std::move(pixels)) {}

std::optional<TPicture> TPicture::FromXpm(std::string_view text) try {
  const auto lines = QuotedStrings(text);
  if (lines.empty()) return std::nullopt;
  const auto header = Numbers(lines[0]);
  // Four numbers, or six when a hot spot follows.
  if (header.size() != 4 && header.size() != 6) return std::nullopt;
  const int width = header[0], height = header[1], colours = header[2], cpp = header[3];
  if (width <= 0 || height <= 0 || colours <= 0 || cpp < 1 || cpp > 2) return std::nullopt;
  const int hot_x = header.size() == 6 ? header[4] : 0;
  const int hot_y = header.size() == 6 ? header[5] : 0;
  if (hot_x < 0 || hot_x >= width || hot_y < 0 || hot_y >= height) return std::nullopt;
  // Every size the header states is checked against the text itself before
  // anything is allocated for it: a header may claim any size.
  if (lines.size() != 1 + static_cast<size_t>(colours) + static_cast<size_t>(height)) {
    return std::nullopt;
  }
  const size_t row_bytes = static_cast<size_t>(width) * static_cast<size_t>(cpp);
  for (int y = 0; y < height; ++y) {
    if (lines[1 + static_cast<size_t>(colours) + y].size() != row_bytes) return std::nullopt;
  }
  // The palette by the pixel's one or two characters, as a number.
  const auto code = [cpp](std::string_view chars) {
    // Through unsigned char, since a plain char may be signed and a byte above 127 would give a
    // negative index.
    const auto first = static_cast<unsigned char>(chars[0]);
    // With two characters, "ab" becomes 97 * 256 + 98 = 24930.
    return cpp == 1 ? first : first << 8 | static_cast<unsigned char>(chars[1]);
  };
  // One slot for every possible code, so no lookup can fall outside; an empty slot marks
  // characters the palette never defined.
  std::vector<std::optional<Pixel>> palette(cpp == 1 ? 256 : 65536);
  for (int i = 1; i <= colours; ++i) {
    // Checked before substr, which throws when its start lies past the end, and before `code`
    // reads the characters.
    if (lines[i].size() < static_cast<size_t>(cpp)) return std::nullopt;
    const auto colour = ParseColour(lines[i].substr(cpp));
    if (!colour) return std::nullopt;
    palette[code(lines[i])] = *colour;
  }
  std::vector<Pixel> pixels;
  // The row checks above bound this product by the length of the text.
  pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const std::string_view row = lines[1 + static_cast<size_t>(colours) + y];
    // Each row is exactly width * cpp bytes, so the last step still has all its characters.
    for (size_t at = 0; at < row.size(); at += cpp) {
      const std::optional<Pixel> colour = palette[code(row.substr(at, cpp))];
      if (!colour) return std::nullopt;
      pixels.push_back(*colour);
    }
  }
  return TPicture(width, height, std::move(pixels), hot_x, hot_y);
} catch (const std::exception&) {
  return std::nullopt;  // out of memory for a picture that big: no picture either
}

// A sharper drawing: read from its text when first asked for.
class TPicture::Sharper {
 public:
  Sharper(int width, int height, std::string_view xpm)
      : width_(width), height_(height), xpm_(xpm) {}
  explicit Sharper(TPicture picture) : picture_(std::move(picture)), read_(true) {}

  const TPicture* Get() const {
    if (!read_) {
      // Set before parsing, so that a text that fails is not tried again at each call.
      read_ = true;
      auto picture = FromXpm(xpm_);
      // A drawing of the wrong size is dropped here, and picture_ stays empty, which the return
      // below turns into nullptr.
      if (picture && picture->Width() == width_ && picture->Height() == height_) {
        picture_ = *std::move(picture);
      }
    }
    return picture_.Empty() ? nullptr : &picture_;
  }
  std::string_view Text() const { return xpm_; }

 private:
  int width_ = 0, height_ = 0;
  std::string_view xpm_;
  // Mutable because the const Get fills it on first use; copies of a picture share this object, so
  // one reading serves them all.
  mutable TPicture picture_;
  mutable bool read_ = false;
};

std::optional<TPicture> TPicture::FromResource(std::string_view name) {
  const auto text = FindResource(name);
  if (!text) return std::nullopt;
  auto picture = FromXpm(*text);
  if (!picture) return std::nullopt;
  const size_t dot = name.rfind('.');
  const std::string_view stem = name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot);
  for (int scale : {2, 3}) {
    const std::string sharper =
        std::string(stem) + "@" + std::to_string(scale) + "x" + std::string(extension);
    if (const auto sharper_text = FindResource(sharper)) picture->AddVariant(scale, *sharper_text);
  }
  return picture;
}

void TPicture::AddVariant(int scale, TPicture sharper) {
  if (scale < 2 || sharper.width_ != width_ * scale || sharper.height_ != height_ * scale) return;
  // Drawings do not nest: a larger one carries none of its own.
  sharper.variants_.clear();
  // A second drawing for a scale replaces the first. Copies of this picture made earlier keep the
  // old one, as only this list changes.
  std::erase_if(variants_, [scale](const auto& v) { return v.first == scale; });
  const auto at = std::find_if(variants_.begin(), variants_.end(),
                               [scale](const auto& v) { return v.first > scale; });
  variants_.emplace(at, scale, std::make_shared<const Sharper>(std::move(sharper)));
}

// Only the expected size is recorded here; whether the text fits it shows when Get reads it.
void TPicture::AddVariant(int scale, std::string_view xpm) {
  if (scale < 2) return;
  std::erase_if(variants_, [scale](const auto& v) { return v.first == scale; });
  const auto at = std::find_if(variants_.begin(), variants_.end(),
                               [scale](const auto& v) { return v.first > scale; });
  variants_.emplace(at, scale,
                    std::make_shared<const Sharper>(width_ * scale, height_ * scale, xpm));
}

const TPicture* TPicture::Variant(int scale) const {
  if (scale == 1) return this;
  for (const auto& [s, sharper] : variants_) {
    if (s == scale) return sharper->Get();
  }
  return nullptr;
}

// Reads no text, so it may list a scale for which Variant returns nullptr.
std::vector<int> TPicture::Scales() const {
  std::vector<int> scales{1};
  for (const auto& v : variants_) scales.push_back(v.first);
  return scales;
}

bool operator==(const TPicture& a, const TPicture& b) {
  if (a.width_ != b.width_ || a.height_ != b.height_ || a.hot_x_ != b.hot_x_ ||
      a.hot_y_ != b.hot_y_ || a.pixels_ != b.pixels_ || a.variants_.size() != b.variants_.size()) {
    return false;
  }
  // Both lists are sorted by scale, so equal pictures match position by position.
  for (size_t i = 0; i < a.variants_.size(); ++i) {
    const auto& [scale_a, sharper_a] = a.variants_[i];
    const auto& [scale_b, sharper_b] = b.variants_[i];
    if (scale_a != scale_b) return false;
    if (sharper_a == sharper_b) continue;
    // Drawings from the same text are the same; otherwise compare them.
    if (!sharper_a->Text().empty() && sharper_a->Text() == sharper_b->Text()) continue;
    // This may parse both texts. Two drawings that cannot be read count as equal, and the
    // comparison goes no deeper, since larger drawings have no variants.
    const TPicture* pa = sharper_a->Get();
    const TPicture* pb = sharper_b->Get();
    if ((pa == nullptr) != (pb == nullptr) || (pa && !(*pa == *pb))) return false;
  }
  return true;
}

}  // namespace vcl
