#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "vcl/AnsiString.h"
#include "vcl/Controls.h"

// What an edit box is to the player, whatever box shows it: what it keeps of
// what is typed or pasted, how much of its text it shows, what copying
// takes, and where the keyboard focus goes when it hides. Texts are UTF-16,
// as both window systems hold them.
namespace ui {

// How the description sets up an edit box: read-only, capitals, and its
// limit in characters (0: none; a limit that is no number is none too). The
// player edits only a box that is not read-only; a read-only one has no
// limit, as nothing the player does puts text in it.
struct EditBoxStyle {
  bool read_only = false;
  bool upper_case = false;
  size_t max_length = 0;
};
EditBoxStyle EditBoxStyleOf(const vcl::TControl& box);

// A text of any length stays whole in the record: a box shows its first
// kShownCharacters (the finder's answer may run to megabytes, more than
// anyone reads on one line, and a window system's box lays out every
// character it holds). A front-end may show fewer where its box cannot lay
// out so many on its line.
inline constexpr size_t kShownCharacters = 32767;
// What a box shows of a text, in Windows-1251 (a byte a character): the
// words a screen reader is handed as the box's value too.
std::string_view ShownText(std::string_view whole);
std::string_view ShownText(const vcl::TControl& box);
// The same, as the window system's box takes it.
std::u16string ShownUtf16(const vcl::AnsiString& whole);

// What copying puts on the clipboard when [start, end) of `shown`, the text
// the box holds, is selected: all of the record's text `whole` when all that
// is shown is selected, else the selection; nothing for an empty selection
// or one past the text.
std::u16string CopiedText(const vcl::AnsiString& whole, std::u16string_view shown, size_t start,
                          size_t end);

// Where the keyboard focus goes when the control that has it hides (an edit
// box whose page the pager turns away): a hidden box would go on taking the
// keys, so the form's window takes the focus; when a box shows again it gets
// the focus back, if nothing else has taken it meanwhile. A drawn control
// gets none back: where the keys' focus goes from it is FocusAfterChange's.
class FocusParking {
 public:
  struct Step {
    enum What { Stay, ToWindow, BackToControl } what = Stay;
    vcl::TControl* control = nullptr;  // the one to give it back to
  };
  // After controls were shown or hidden: `focused` is the record whose
  // control has the keyboard focus (nullptr: the window, or none);
  // `window_alone` whether nothing but the form's window has the focus.
  Step ShowingChanged(vcl::TControl* focused, bool window_alone);

 private:
  vcl::TControl* parked_ = nullptr;
};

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
