#include "webview/PageKeys.h"

#include "vcl/Cp1251.h"

namespace webview {
namespace {

ui::Key Named(std::string_view key, std::string_view code) {
  if (key == "Backspace") return ui::Key::Backspace;
  if (key == "Enter") return ui::Key::Enter;
  if (key == " ") return ui::Key::Space;
  if (key == "Tab") return ui::Key::Tab;
  if (key == "PageUp") return ui::Key::PageUp;
  if (key == "PageDown") return ui::Key::PageDown;
  if (key == "F2") return ui::Key::F2;
  // The same keys on every layout: their place, not their letter.
  if (code == "KeyN") return ui::Key::N;
  if (code == "KeyQ") return ui::Key::Q;
  return ui::Key::Other;
}

// The one character a key types: `key` is a single character then; the
// names of keys that type none ("Shift", "ArrowLeft", "Dead") are longer.
char32_t Typed(std::string_view key) {
  if (key.empty()) return 0;
  const vcl::cp1251::Utf8Char first = vcl::cp1251::DecodeUtf8Char(key);
  if (first.length != key.size() || first.code_point < 0x20 || first.code_point == 0x7F) return 0;
  return first.code_point;
}

}  // namespace

ui::KeyEvent KeyFromPage(std::string_view key, std::string_view code, PageModifiers modifiers) {
  ui::KeyEvent event;
  event.key = Named(key, code);
  if (event.key == ui::Key::Other || event.key == ui::Key::N || event.key == ui::Key::Q) {
    event.typed = Typed(key);
  }
  event.shift = modifiers.shift;
  event.control = modifiers.control || modifiers.meta;
  event.alt = modifiers.alt || modifiers.meta;
  event.repeat = modifiers.repeat;
  return event;
}

}  // namespace webview
