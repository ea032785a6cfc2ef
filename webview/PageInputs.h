#pragma once

#include <string>
#include <vector>

#include "vcl/Form.h"
#include "webview/PageReader.h"
#include "webview/WebPlatform.h"

// The edit boxes as the page's own <input>s (the elements webview/PageReader
// makes for them), so that the caret, the selection, the clipboard, input
// methods and a phone's keyboard are the browser's. The record holds the
// text; the input shows it and, when it is not read-only, writes back what
// the player types or pastes after the same checks as on the desktop
// (ui/EditRules.h). Only what the player does goes back into the record,
// never a text the input was given. What an input method composes is
// checked once it is done.
namespace webview {

class PageInputs {
 public:
  PageInputs(WebPlatform& platform, PageReader& reader);

  // The input numbered `index` holds `text` (UTF-8), its caret at `caret`
  // (UTF-16 units), after the player changed it.
  void Edited(int index, std::string_view text, size_t caret);
  // What copying [start, end) of the input's `shown` text puts on the
  // clipboard (UTF-8); empty: nothing.
  std::string Copied(int index, std::string_view shown, size_t start, size_t end) const;

 private:
  struct Box {
    vcl::TControl* record;
    int index;
    bool read_only, upper_case;
    size_t max_length;
    std::u16string current;  // the text as it stands, against which a change is seen
  };

  void Start(vcl::TForm& form);
  void Changed(vcl::TControl& control, vcl::ControlProperty what);
  void Show(Box& box);
  Box* Find(int index);

  WebPlatform& platform_;
  PageReader& reader_;
  std::vector<Box> boxes_;
};

}  // namespace webview
