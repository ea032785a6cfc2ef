#include "qtview/KeyboardPlay.h"

#include "ui/TileKeys.h"

namespace qtview {

KeyboardPlay::KeyboardPlay(vcl::TForm& form)
    : form_(form),
      del_(form.FindControl("SpeedButton17")),
      new_game_(form.FindControl("SpeedButton18")),
      quit_(form.FindControl("SpeedButton19")),
      find_(form.FindControl("SpeedButton20")),
      success_(form.FindControl("Panel6")),
      letters_(form.FindControl("Edit1")) {}

char KeyboardPlay::RussianLetterOnKey(QChar typed) {
  return ui::RussianLetterOnKey(typed.unicode());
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
  // One character, which a surrogate pair may carry; a longer text (an
  // input method's) is no letter of a tile.
  const QList<uint> characters = text.toUcs4();
  if (characters.size() != 1) return false;
  return Click(ui::TileForTyped(form_, characters[0]));
}

}  // namespace qtview
