#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "vcl/Controls.h"

// What an edit box keeps of what the player types or pastes, whatever box
// shows it. Texts are UTF-16, as both window systems hold them.
namespace ui {

// How the description sets up an edit box: read-only, capitals, and its
// limit in characters (0: none; a limit that is no number is none too).
struct EditBoxStyle {
  bool read_only = false;
  bool upper_case = false;
  size_t max_length = 0;
};
EditBoxStyle EditBoxStyleOf(const vcl::TControl& box);

// How many characters of its record's text an edit box shows, and hands a
// screen reader: the finder's answer may run to megabytes, more than anyone
// reads on one line, and more than a box lays out quickly. The record keeps
// the whole text.
inline constexpr size_t kShownCharacters = 32767;
// What a box shows of its record's text (Windows-1251: a byte a character).
std::string_view ShownText(const vcl::TControl& box);

// A character an edit box keeps: one Windows-1251 holds, and no control
// character (a single-line box has no use for tab, line breaks or Esc). A
// capital that expands ("SS") is kept only if all of it is; half of a
// surrogate pair is never kept.
bool KeepsInEditBox(std::u16string_view character);

struct EditedText {
  std::u16string text;
  size_t caret;  // in UTF-16 units
};

// The box's text after a change: `input` is the text the change would give,
// `caret` where the change left the caret, `current` the text before it.
// What the box does not keep is dropped, each character as its capital where
// `upper_case` asks for it and the capital is kept (`to_upper` gives a
// character's capital by the system's rules; "ß" may become "SS"); then,
// when `max_length` (characters; 0: no limit) is passed, what was just put in
// is cut to fit. The caret ends after what was put in.
EditedText EditBoxText(std::u16string_view input, size_t caret, std::u16string_view current,
                       bool upper_case, size_t max_length,
                       const std::function<std::u16string(std::u16string_view)>& to_upper);

}  // namespace ui
