/*
 * Turns a script into key events and mouse presses on a form and logs what they led to. Play cuts
 * the script into words, Word makes events of them, and Key asks ui::CommandFor what an event
 * means at the current focus, then has ui::CarryOut do it through callbacks into this object. The
 * focus and whether the keys gave it last from one word to the next, so the order of words
 * matters. Handlers are wrapped at construction, so they must be assigned before that.
 */
#include "tests/contract/ScriptedKeys.h"

#include <map>
#include <stdexcept>

#include "ui/ControlTraits.h"
#include "vcl/Cp1251.h"

namespace velmor::testing {
namespace {

// SpeedButton1 to SpeedButton16 are tiles; SpeedButton17 shares the prefix but is logged by name.
// Digits must follow the prefix, as std::stoi throws without them.
bool IsTile(const vcl::TControl& control) {
  const std::string& name = control.Name();
  if (name.rfind("SpeedButton", 0) != 0) return false;
  const int n = std::stoi(name.substr(11));
  return n >= 1 && n <= 16;
}

// The named keys of a script.
const std::map<std::string, ui::KeyEvent, std::less<>>& NamedKeys() {
  using ui::Key;
  // After the key and its character come the shift, control and alt flags, as S-Tab, C-Tab and
  // Alt-n show. The transparent comparison lets Word look up a string_view without building a
  // string.
  static const std::map<std::string, ui::KeyEvent, std::less<>> keys{
      {"Tab", {Key::Tab, U'\t'}},
      {"S-Tab", {Key::Tab, 0, true}},
      {"C-Tab", {Key::Tab, 0, false, true}},
      {"Space", {Key::Space, U' '}},
      {"Enter", {Key::Enter, U'\r'}},
      {"C-Enter", {Key::Enter, 0, false, true}},
      {"BS", {Key::Backspace, U'\b'}},
      {"PgDn", {Key::PageDown}},
      {"PgUp", {Key::PageUp}},
      {"F2", {Key::F2}},
      {"C-n", {Key::N, 0x0E, false, true}},
      {"C-q", {Key::Q, 0x11, false, true}},
      {"C-A-n", {Key::N, 0, false, true, true}},
      {"Alt-n", {Key::N, U'n', false, false, true}},
      {"Alt-q", {Key::Q, U'q', false, false, true}},
  };
  return keys;
}

std::u32string Characters(std::string_view utf8) {
  std::u32string characters;
  while (!utf8.empty()) {
    const vcl::cp1251::Utf8Char c = vcl::cp1251::DecodeUtf8Char(utf8);
    // A zero length means nothing could be decoded; going on would remove nothing and loop for
    // ever.
    if (!c.length) throw std::invalid_argument("a script is UTF-8");
    characters.push_back(c.code_point);
    utf8.remove_prefix(c.length);
  }
  return characters;
}

}  // namespace

ScriptedKeys::ScriptedKeys(vcl::TForm& form, ui::MenuModifier menu) : form_(form), menu_(menu) {
  for (const auto& component : form.Components()) {
    vcl::TControl* control = component.get();
    if (!control->OnClick) continue;
    // The old handler is copied into the closure before the assignment replaces it. The closure
    // also keeps this, so the form must not be pressed once this object is gone.
    control->OnClick = [this, control, handler = control->OnClick](vcl::TObject* sender) {
      // Logged before the handler runs, so a tile's letter is the one it had when pressed, and
      // anything the handler itself sets off comes later in the log.
      log_.push_back(IsTile(*control) ? vcl::cp1251::ToUtf8(control->Caption()) : control->Name());
      handler(sender);
    };
  }
}

std::string ScriptedKeys::Focus() const {
  return focus_.record ? focus_.record->Name() : "";
}

void ScriptedKeys::Play(std::string_view script) {
  while (!script.empty()) {
    const size_t space = script.find(' ');
    const std::string_view word = script.substr(0, space);
    if (!word.empty()) Word(word);
    // Without a further space the rest is dropped and the loop ends. Doubled spaces give empty
    // words, which are skipped above.
    script.remove_prefix(space == std::string_view::npos ? script.size() : space + 1);
  }
}

void ScriptedKeys::Word(std::string_view word) {
  if (word.rfind("click:", 0) == 0) return Click(std::string(word.substr(6)));
  const bool hold = word.rfind("hold:", 0) == 0;
  if (hold) word.remove_prefix(5);
  // Names are tried before text, so "Tab" is one key, while "Tax" would be typed as three
  // characters.
  const auto named = NamedKeys().find(word);
  if (named != NamedKeys().end()) {
    Key(named->second);
    if (hold) {
      ui::KeyEvent again = named->second;
      // hold:BS thus sends Backspace twice, first with repeat unset and then with it set.
      again.repeat = true;
      Key(again);
    }
    return;
  }
  const bool alt = word.rfind("A-", 0) == 0;
  if (alt) word.remove_prefix(2);
  // One event goes out per character, not per byte: "A-но" gives two events, both with alt set.
  for (char32_t c : Characters(word)) {
    ui::KeyEvent key;
    key.typed = c;
    key.alt = alt;
    Key(key);
  }
}

void ScriptedKeys::Key(const ui::KeyEvent& key) {
  // Kept apart from focus_, which the callbacks below may change while the key is being carried
  // out.
  vcl::TControl* const before = focus_.record;
  const ui::KeyHost host{[this](vcl::TControl& control, bool) {
                           from_keys_ = true;
                           SetFocus(&control);
                         },
                         [this] { log_.push_back("said"); },
                         // As the real front-ends do: the focus the keys gave
                         // moves on once the press has run.
                         [this, before] {
                           if (!from_keys_) {
                             // A box the mouse gave the focus leaves it when
                             // its page hides (and takes it back when the page
                             // returns, which no script here needs).
                             if (before && !ui::CanTakeFocus(*before)) SetFocus(nullptr);
                             return;
                           }
                           vcl::TControl* after = ui::FocusAfterChange(form_, before);
                           if (after != before) SetFocus(after);
                         }};
  if (!ui::CarryOut(ui::CommandFor(form_, key, focus_, menu_), key, host)) log_.push_back("passed");
}

void ScriptedKeys::SetFocus(vcl::TControl* control) {
  if (!control) {
    focus_ = {};
  } else if (control->Kind() == vcl::ControlKind::Edit) {
    // A box is marked apart from other controls, so ui::CommandFor can tell the two kinds of focus
    // from each other.
    focus_ = {ui::FocusAt::Place::EditBox, control};
  } else {
    focus_ = {ui::FocusAt::Place::Control, control};
  }
}

void ScriptedKeys::Click(const std::string& name) {
  vcl::TControl* control = form_.FindControl(name);
  // A misspelt name in a script stops the test here instead of passing as a click that did
  // nothing.
  if (!control) throw std::invalid_argument("no control " + name);
  // A mouse press takes the keys' focus away; a box it lands on takes the
  // focus, a button nothing.
  from_keys_ = false;
  if (control->Kind() == vcl::ControlKind::Edit) return SetFocus(control);
  // The focus is dropped before the press, so the handler already runs with the focus on the
  // board.
  SetFocus(nullptr);
  ui::PressControl(*control);
}

}  // namespace velmor::testing
