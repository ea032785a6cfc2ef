#pragma once

#include <stdexcept>
#include <string_view>

namespace vcl {

class TForm;

struct FormDescriptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Fills `form` from a description in our text format:
//
//   object Form1: TForm1          the form itself, then its controls,
//     Caption = 'Тарвилона'       back to front, nested by parent
//     object Panel1: TPanel
//       Left = 44
//       OnClick = Panel1Click     a handler the form published
//     end
//   end
//
// Strings are UTF-8 between single quotes ('' is a quote) and are turned into
// Windows-1251. `Picture`, `Glyph` and `Lines.Resource` name files of
// resources/; the lines are Windows-1251 text, one line a line of the memo. Properties the records
// do not hold go to the control's Style. Throws FormDescriptionError, naming the line, on anything
// malformed.
void ReadForm(TForm& form, std::string_view description);

}  // namespace vcl
