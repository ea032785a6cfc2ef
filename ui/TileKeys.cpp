#include "ui/TileKeys.h"

#include <optional>
#include <string>

#include "vcl/Cp1251.h"

namespace ui {
namespace {

// The keys of a US keyboard and the Russian letters on them (ЙЦУКЕН).
constexpr char kLatinKeys[] = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`";
constexpr const char* kRussianLetters = "ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ";

// Unicode's case pairs among the letters Windows-1251 holds: Latin, the
// Russian alphabet with Ё, and the other Cyrillic letters of the code page
// (Ђ Ѓ Є Ѕ І Ї Ј Љ Њ Ћ Ќ Ў Џ and Ґ). Every other character the code page
// holds is its own capital and lower-case form (µ's capital is Greek, which
// the code page lacks).
char32_t Upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - (U'a' - U'A');
  if (c >= 0x0430 && c <= 0x044F) return c - 0x20;  // а..я
  if (c >= 0x0450 && c <= 0x045F) return c - 0x50;  // ѐ..џ, ё among them
  if (c == 0x0491) return 0x0490;                   // ґ
  return c;
}

char32_t Lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + (U'a' - U'A');
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;  // А..Я
  if (c >= 0x0400 && c <= 0x040F) return c + 0x50;  // Ѐ..Џ, Ё among them
  if (c == 0x0490) return 0x0491;                   // Ґ
  return c;
}

vcl::TControl* LowestTileWith(const vcl::TForm& form, char32_t letter) {
  // The letter as tiles carry it: its capital, as the built-in words are
  // dealt, or its lower-case form, as a lower-case entry of the word file is.
  const std::optional<unsigned char> forms[] = {vcl::cp1251::FromUnicode(Upper(letter)),
                                                vcl::cp1251::FromUnicode(Lower(letter))};
  for (int n = 1; n <= 16; ++n) {
    vcl::TControl* tile = form.FindControl("SpeedButton" + std::to_string(n));
    if (!tile || !tile->Enabled() || !tile->Showing() || tile->Caption().size() != 1) continue;
    const auto caption = static_cast<unsigned char>(tile->Caption()[0]);
    for (const auto& byte : forms) {
      if (byte && *byte == caption) return tile;
    }
  }
  return nullptr;
}

}  // namespace

char RussianLetterOnKey(char32_t typed) {
  static const vcl::AnsiString russian = vcl::cp1251::FromUtf8(kRussianLetters);
  const char32_t key = Lower(typed);
  if (key == 0 || key >= 0x80) return 0;
  for (size_t i = 0; kLatinKeys[i]; ++i) {
    if (static_cast<char32_t>(kLatinKeys[i]) == key) return russian[i];
  }
  return 0;
}

vcl::TControl* TileForTyped(const vcl::TForm& form, char32_t typed) {
  // The success panel covers the board: nothing under it is pressed.
  const vcl::TControl* success = form.FindControl("Panel6");
  if (success && success->Showing()) return nullptr;
  if (vcl::TControl* tile = LowestTileWith(form, typed)) return tile;
  const char russian = RussianLetterOnKey(typed);
  if (!russian) return nullptr;
  return LowestTileWith(form, vcl::cp1251::ToUnicode(static_cast<unsigned char>(russian)));
}

}  // namespace ui
