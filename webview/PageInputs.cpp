/*
 * Keeps the page's input elements and the form's Edit controls in step, both ways. Once the form
 * is shown, Start makes a Box for each Edit control and Show sends its text to the page; later
 * caption changes arrive through Changed. What the player types arrives through Edited, which
 * applies the edit rules, corrects the input where they altered the text and writes the result to
 * the record. Box::current holds the text last settled, so that neither side is sent what it
 * already has.
 */
#include "webview/PageInputs.h"

#include <cmath>
#include <cstdio>

#include "ui/ControlLooks.h"
#include "ui/EditRules.h"
#include "ui/Fonts.h"
#include "vcl/Cp1251.h"
#include "webview/ReaderCalls.h"

namespace webview {
namespace {

std::u16string Utf16(std::string_view utf8) {
  std::u16string out;
  while (!utf8.empty()) {
    const vcl::cp1251::Utf8Char c = vcl::cp1251::DecodeUtf8Char(utf8);
    // A length of 0 means nothing could be decoded: one byte is stepped over and becomes U+FFFD,
    // so the loop still advances.
    const size_t length = c.length ? c.length : 1;
    utf8.remove_prefix(std::min(length, utf8.size()));
    const char32_t code = c.length ? c.code_point : 0xFFFD;
    if (code >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00.
      out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
  }
  return out;
}

std::string Utf8(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    // Only a high half followed by a low one is joined, and ++i then consumes the low one; a lone
    // half goes to AppendUtf8 as it is.
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    vcl::cp1251::AppendUtf8(out, code);
  }
  return out;
}

// Capitals by the browser's rules ("ß" is "SS"), as the desktop's are its
// system's.
std::u16string UpperCase(std::u16string_view piece) {
  const std::string in = Utf8(piece);
  // Capitals can take more bytes than their small letters, hence three times the room; the 8 more
  // give even an empty piece a buffer.
  std::string out(in.size() * 3 + 8, '\0');
  const int length = velmor_page_upper(in.c_str(), out.data(), static_cast<int>(out.size()));
  out.resize(static_cast<size_t>(std::max(length, 0)));
  return Utf16(out);
}

// The box's font with its size in hundredths of the board's width, so that
// it grows and shrinks with the board as the canvas's text does.
std::string InputFont(const vcl::TControl& box, int form_width) {
  const vcl::TFont font = ui::EffectiveFont(box);
  // On a form 800 wide a height of 16 gives 2cqw. A height not above 0 counts as 11, and max keeps
  // a width of 0 from dividing.
  const double size = (font.height > 0 ? font.height : 11) * 100.0 / std::max(form_width, 1);
  char css[64];
  std::snprintf(css, sizeof css, "%s%.4fcqw ", font.bold ? "bold " : "", size);
  std::string out = css;
  const ui::FontFaces faces = ui::FacesFor(font.name);
  for (const std::string& face : faces.faces) out += "\"" + face + "\", ";
  return out + (faces.kind == ui::FaceKind::Monospace ? "monospace" : "sans-serif");
}

}  // namespace

PageInputs::PageInputs(WebPlatform& platform, PageReader& reader)
    : platform_(platform), reader_(reader) {
  platform.OnShown([this](vcl::TForm& form) { Start(form); });
  platform.OnChange(
      [this](vcl::TControl& control, vcl::ControlProperty what) { Changed(control, what); });
}

void PageInputs::Start(vcl::TForm& form) {
  for (const auto& component : form.Components()) {
    vcl::TControl& record = *component;
    if (record.Kind() != vcl::ControlKind::Edit) continue;
    const ui::EditBoxStyle style = ui::EditBoxStyleOf(record);
    boxes_.push_back({&record,
                      reader_.IndexOf(&record),
                      style.read_only,
                      style.upper_case,
                      style.max_length,
                      {}});
    Box& box = boxes_.back();
    // Enter in a box that can be written in finds what it holds.
    velmor_input_setup(box.index, InputFont(record, form.Bounds.width).c_str(),
                       box.read_only ? "" : "search", box.read_only ? 1 : 0);
    Show(box);
  }
}

PageInputs::Box* PageInputs::Find(int index) {
  for (Box& box : boxes_) {
    if (box.index == index) return &box;
  }
  return nullptr;
}

void PageInputs::Changed(vcl::TControl& control, vcl::ControlProperty what) {
  if (what == vcl::ControlProperty::Visible) platform_.Focus().ShowingChanged();
  if (what != vcl::ControlProperty::Caption) return;
  for (Box& box : boxes_) {
    if (box.record == &control) Show(box);
  }
}

void PageInputs::Show(Box& box) {
  std::u16string text = ui::ShownUtf16(box.record->Text());
  if (text == box.current) return;
  box.current = std::move(text);
  // The answer is read from its first word.
  velmor_input_show(box.index, Utf8(box.current).c_str(), 0);
}

void PageInputs::Edited(int index, std::string_view text, size_t caret) {
  Box* box = Find(index);
  if (!box) return;
  const std::u16string typed = Utf16(text);
  if (box->read_only) {
    // Nothing the player does changes a read-only box.
    if (typed != box->current) velmor_input_show(index, Utf8(box->current).c_str(), 0);
    return;
  }
  const ui::EditedText kept =
      ui::EditBoxText(typed, caret, box->current, box->upper_case, box->max_length, UpperCase);
  // Comes before the return below: an edit refused whole leaves current as it was, yet the input
  // still shows what was typed.
  if (kept.text != typed) {
    velmor_input_show(index, Utf8(kept.text).c_str(), static_cast<int>(kept.caret));
  }
  if (kept.text == box->current) return;
  // Set before SetText, so that if the record reports a caption change, Show can find the text
  // already current and leave the caret alone.
  box->current = kept.text;
  std::u32string wide;
  for (const char16_t c : kept.text) wide += c;  // what a box keeps is in Windows-1251
  box->record->SetText(vcl::cp1251::Encode(wide));
}

std::string PageInputs::Copied(int index, std::string_view shown, size_t start, size_t end) const {
  for (const Box& box : boxes_) {
    if (box.index == index)
      return Utf8(ui::CopiedText(box.record->Text(), Utf16(shown), start, end));
  }
  // Reached for an index no box has: nothing is copied.
  return {};
}

}  // namespace webview
