#include "ui/EditRules.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "vcl/Cp1251.h"

namespace ui {

EditBoxStyle EditBoxStyleOf(const vcl::TControl& box) {
  EditBoxStyle style;
  style.read_only = box.StyleIs("ReadOnly", "True");
  style.upper_case = box.StyleIs("CharCase", "ecUpperCase");
  if (style.read_only) return style;
  if (const std::string* max = box.StyleValue("MaxLength")) {
    // More digits than a size holds is no limit anyone can type to.
    size_t n = 0;
    for (char c : *max) {
      if (c < '0' || c > '9' || n > (SIZE_MAX - 9) / 10) return style;
      n = n * 10 + static_cast<size_t>(c - '0');
    }
    style.max_length = n;
  }
  return style;
}

std::string_view ShownText(std::string_view whole) {
  return whole.substr(0, kShownCharacters);
}

std::string_view ShownText(const vcl::TControl& box) {
  return ShownText(std::string_view(box.Text()));
}

namespace {

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// UTF-16 units of the character at `i`: a surrogate pair is one character,
// a surrogate without its other half one unit of its own.
size_t CharacterWidth(std::u16string_view text, size_t i) {
  return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
}

}  // namespace

bool KeepsInEditBox(std::u16string_view character) {
  for (size_t i = 0; i < character.size();) {
    const size_t width = CharacterWidth(character, i);
    char32_t code_point = character[i];
    if (width == 2) {
      code_point = 0x10000 + ((code_point - 0xD800) << 10) + (character[i + 1] - 0xDC00);
    }
    i += width;
    // A surrogate alone is no character at all.
    if (code_point >= 0xD800 && code_point <= 0xDFFF) return false;
    const auto byte = vcl::cp1251::FromUnicode(code_point);
    if (!byte || *byte < 0x20 || *byte == 0x7F) return false;
  }
  return true;
}

EditedText EditBoxText(std::u16string_view input, size_t caret, std::u16string_view current,
                       bool upper_case, size_t max_length,
                       const std::function<std::u16string(std::u16string_view)>& to_upper) {
  // First what the box keeps, each character as its capital where it has
  // one the code page holds; the caret moves with the text before it.
  EditedText out{{}, 0};
  std::u16string& kept = out.text;
  kept.reserve(input.size());
  bool caret_placed = false;
  for (size_t i = 0; i < input.size();) {
    if (i >= caret && !caret_placed) {
      out.caret = kept.size();
      caret_placed = true;
    }
    const size_t width = CharacterWidth(input, i);
    const std::u16string_view piece = input.substr(i, width);
    i += width;
    const std::u16string upper = upper_case ? to_upper(piece) : std::u16string(piece);
    if (KeepsInEditBox(upper)) {
      kept += upper;
    } else if (KeepsInEditBox(piece)) {
      kept += piece;  // a letter whose capital the code page lacks stays as typed
    }
  }
  if (!caret_placed) out.caret = kept.size();

  // Then the limit: what was put in (between what stayed of the text before
  // and after it) is cut to fit. Every character kept is one UTF-16 unit.
  if (max_length > 0 && kept.size() > max_length) {
    size_t prefix = 0;
    while (prefix < kept.size() && prefix < current.size() && kept[prefix] == current[prefix]) {
      ++prefix;
    }
    size_t suffix = 0;
    while (suffix < kept.size() - prefix && suffix < current.size() - prefix &&
           kept[kept.size() - 1 - suffix] == current[current.size() - 1 - suffix]) {
      ++suffix;
    }
    const size_t inserted_end = kept.size() - suffix;
    const size_t excess = kept.size() - max_length;
    if (inserted_end - prefix >= excess) {
      kept.erase(inserted_end - excess, excess);
      out.caret = inserted_end - excess;
    } else {
      kept.resize(max_length);
      out.caret = std::min(out.caret, kept.size());
    }
  }
  return out;
}

std::u16string ShownUtf16(const vcl::AnsiString& whole) {
  const std::string_view shown = ShownText(std::string_view(whole));
  std::u16string text;
  text.reserve(shown.size());
  // Every character of the code page is one UTF-16 unit.
  for (char c : shown) {
    text += static_cast<char16_t>(vcl::cp1251::ToUnicode(static_cast<unsigned char>(c)));
  }
  return text;
}

std::u16string CopiedText(const vcl::AnsiString& whole, std::u16string_view shown, size_t start,
                          size_t end) {
  if (start >= end || end > shown.size()) return {};
  if (start > 0 || end < shown.size()) return std::u16string(shown.substr(start, end - start));
  std::u16string text;
  text.reserve(whole.size());
  for (char c : whole) {
    text += static_cast<char16_t>(vcl::cp1251::ToUnicode(static_cast<unsigned char>(c)));
  }
  return text;
}

FocusParking::Step FocusParking::ShowingChanged(vcl::TControl* focused, bool window_alone) {
  if (focused && !focused->Showing()) {
    // Only a box gets its focus back: a drawn control's focus, when it came
    // from the keys, has gone on by FocusAfterChange by the time the control
    // shows again, and a mouse player's board has none to give back.
    parked_ = focused->Kind() == vcl::ControlKind::Edit ? focused : nullptr;
    return {Step::ToWindow, nullptr};
  }
  if (!parked_ || !parked_->Showing()) return {};
  vcl::TControl* back = std::exchange(parked_, nullptr);
  if (!window_alone) return {};
  return {Step::BackToControl, back};
}

}  // namespace ui
