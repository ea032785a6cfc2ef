#include "qtview/KeyboardPlay.h"

#include <string>

#include "qtview/QtText.h"
#include "vcl/Cp1251.h"

namespace qtview {
namespace {

// The keys of a US keyboard and the Russian letters on them (ЙЦУКЕН).
constexpr char kLatinKeys[] = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`";
constexpr const char* kRussianLetters = "ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ";

}  // namespace

KeyboardPlay::KeyboardPlay(vcl::TForm& form)
    : form_(form),
      del_(form.FindControl("SpeedButton17")),
      new_game_(form.FindControl("SpeedButton18")),
      quit_(form.FindControl("SpeedButton19")),
      find_(form.FindControl("SpeedButton20")),
      success_(form.FindControl("Panel6")),
      letters_(form.FindControl("Edit1")) {
  for (int n = 1; n <= 16; ++n) tiles_[n - 1] = form.FindControl("SpeedButton" + std::to_string(n));
}

char KeyboardPlay::RussianLetterOnKey(QChar typed) {
  static const vcl::AnsiString russian = vcl::cp1251::FromUtf8(kRussianLetters);
  const QChar key = typed.toLower();
  if (key.unicode() >= 0x80) return 0;
  for (size_t i = 0; kLatinKeys[i]; ++i) {
    if (kLatinKeys[i] == key.toLatin1()) return russian[i];
  }
  return 0;
}

bool KeyboardPlay::Click(vcl::TControl* control, bool only_if_shown) {
  if (!control || !control->Enabled() || !control->OnClick) return false;
  if (only_if_shown && !control->Showing()) return false;
  control->OnClick(control);
  return true;
}

bool KeyboardPlay::KeyPressed(const QWidget* target, const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers =
      event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  // The game menu's two commands work from every page.
  if (modifiers == Qt::ControlModifier && event.key() == Qt::Key_N) return Click(new_game_, false);
  if (modifiers == Qt::ControlModifier && event.key() == Qt::Key_Q) return Click(quit_, false);
  const bool in_edit_box = target && target->inherits("QLineEdit");
  if (in_edit_box) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (enter && letters_ && target->objectName() == QString::fromStdString(letters_->Name())) {
      return Click(find_);
    }
    return false;  // the box's own keys
  }
  if (modifiers != Qt::NoModifier) return false;
  // The success panel covers the board: no key reaches it.
  if (success_ && success_->Showing()) return false;
  if (event.key() == Qt::Key_Backspace) return Click(del_);
  return Typed(event.text());
}

bool KeyboardPlay::Typed(const QString& text) {
  if (text.isEmpty()) return false;
  if (PressTile(text)) return true;
  if (text.size() != 1) return false;
  const char russian = RussianLetterOnKey(text[0]);
  return russian && PressTile(ToQString(vcl::AnsiString(1, russian)));
}

bool KeyboardPlay::PressTile(const QString& letter) {
  // The letter as tiles carry it, in Windows-1251: its capital, as the
  // built-in words are dealt, or its lower-case form, as a lower-case entry
  // of the word file is.
  const std::optional<vcl::AnsiString> forms[] = {ToAnsiExact(letter.toUpper()),
                                                  ToAnsiExact(letter.toLower())};
  for (vcl::TControl* tile : tiles_) {
    if (!tile || !tile->Enabled() || tile->Caption().size() != 1) continue;
    for (const auto& form : forms) {
      if (form && *form == tile->Caption()) return Click(tile);
    }
  }
  return false;
}

}  // namespace qtview
