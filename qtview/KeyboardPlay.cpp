#include "qtview/KeyboardPlay.h"

#include "ui/TileKeys.h"

namespace qtview {
namespace {

ui::Key KeyOf(int key) {
  switch (key) {
    case Qt::Key_Backspace:
      return ui::Key::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ui::Key::Enter;
    case Qt::Key_Space:
      return ui::Key::Space;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return ui::Key::Tab;
    case Qt::Key_PageUp:
      return ui::Key::PageUp;
    case Qt::Key_PageDown:
      return ui::Key::PageDown;
    case Qt::Key_F2:
      return ui::Key::F2;
    case Qt::Key_N:
      return ui::Key::N;
    case Qt::Key_Q:
      return ui::Key::Q;
    default:
      return ui::Key::Other;
  }
}

}  // namespace

ui::KeyEvent KeyboardPlay::FromQt(const QKeyEvent& event) {
  ui::KeyEvent key{KeyOf(event.key())};
  // One character, which a surrogate pair may carry; a longer text (an
  // input method's) types no letter of a tile.
  const QList<uint> characters = event.text().toUcs4();
  if (characters.size() == 1) key.typed = characters[0];
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  // Qt sends Shift+Tab as Backtab, with or without Shift.
  key.shift = (modifiers & Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
  key.control = modifiers & Qt::ControlModifier;
  key.alt = modifiers & (Qt::AltModifier | Qt::MetaModifier);
  key.repeat = event.isAutoRepeat();
  return key;
}

char KeyboardPlay::RussianLetterOnKey(QChar typed) {
  return ui::RussianLetterOnKey(typed.unicode());
}

}  // namespace qtview
