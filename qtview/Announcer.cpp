#include "qtview/Announcer.h"

#include <QAccessible>
#include <QStringList>

#include "qtview/QtText.h"
#include "vcl/Controls.h"

namespace qtview {
namespace {

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

std::string TileName(int n) {
  return "SpeedButton" + std::to_string(n);
}

// The letters of a text, one by one, as a reader spells them.
QString Spelled(const QString& letters) {
  QStringList out;
  for (const QChar c : letters) out << QString(c);
  return out.join(", ");
}

// The finder's answer, "СЛОВО; СЛОВО; ", as said aloud: how many and the
// first few. Counted in its own bytes, since it may run to megabytes.
QString Answer(const vcl::AnsiString& text) {
  constexpr qsizetype kSaid = 5;
  QStringList first;
  qsizetype count = 0;
  for (size_t start = 0; start < text.size();) {
    size_t semicolon = text.find(';', start);
    if (semicolon == vcl::AnsiString::npos) semicolon = text.size();
    const size_t from = text.find_first_not_of(" \t\r\n", start);
    if (from < semicolon) {
      const size_t to = text.find_last_not_of(" \t\r\n", semicolon - 1);
      if (count < kSaid) first << ToQString(text.substr(from, to + 1 - from));
      ++count;
    }
    start = semicolon + 1;
  }
  if (count == 0) return U("Слов не найдено");
  QString said = U("Найдено слов: %1: ").arg(count) + first.join(", ");
  if (count > kSaid) said += U(" и другие");
  return said;
}

}  // namespace

Announcer::Announcer(QWidget& window, const vcl::TForm& form) : form_(form), widget_(new QWidget) {
  // Named before it joins the window, so that it is never taken for
  // another control.
  widget_->setObjectName(kObjectName);
  widget_->setGeometry(0, 0, 0, 0);
  widget_->setParent(&window);
  widget_->hide();
}

vcl::AnsiString Announcer::Caption(const char* control) const {
  const vcl::TControl* c = form_.FindControl(control);
  return c ? c->Caption() : vcl::AnsiString();
}

Announcer::Board Announcer::Take() const {
  Board b;
  b.word = Caption("s1");
  b.page = Caption("Label3");
  for (int n = 1; n <= 16; ++n) b.dealt += Caption(TileName(n).c_str());
  const vcl::TControl* panel = form_.FindControl("Panel6");
  b.solved = panel && panel->Visible();
  return b;
}

QString Announcer::Page() const {
  QString page = ToQString(Caption("Label3"));
  // A page of text only is read with its title.
  for (const char* panel : {"Panel4", "Panel5"}) {
    const vcl::TControl* p = form_.FindControl(panel);
    if (!p || !p->Visible()) continue;
    QStringList text;
    for (const vcl::TControl* child : p->Children()) {
      if (child->Kind() == vcl::ControlKind::Label) text << ToQString(child->Caption());
    }
    if (!text.isEmpty()) page += ". " + text.join(' ');
  }
  return page;
}

void Announcer::Clicked(const std::string& name, const Board& before) {
  const Board after = Take();
  QStringList said;
  const QString word = ToQString(after.word), old_word = ToQString(before.word);
  if (name == "SpeedButton18") {
    said << U("Новая игра. Буквы: ") + Spelled(ToQString(after.dealt));
  } else if (word != old_word) {
    if (word.startsWith(old_word)) {
      said << word.mid(old_word.size()) + U(". Слово: ") + word;
    } else if (old_word.startsWith(word)) {
      said << U("Стёрто: ") + old_word.mid(word.size()) + ". " +
                  (word.isEmpty() ? U("Слово пусто") : U("Слово: ") + word);
    } else {
      said << U("Слово: ") + word;
    }
  }
  if (after.solved && !before.solved) said << U("ПРАВИЛЬНО!!!");
  if (name == "Back" || name == "Next") {
    if (after.page == before.page) {
      said << (name == "Back" ? U("Это первая страница") : U("Это последняя страница"));
    } else {
      said << Page();
    }
  }
  if (name == "SpeedButton20") said << Answer(Caption("Edit2"));
  if (!said.isEmpty()) Announce(said.join(". "));
}

void Announcer::SayBoard() {
  const Board board = Take();
  const QString word = ToQString(board.word);
  QStringList said;
  if (board.solved) {
    said << U("ПРАВИЛЬНО!!! Слово: ") + word;
  } else {
    QString left;
    for (int n = 1; n <= 16; ++n) {
      const vcl::TControl* tile = form_.FindControl(TileName(n));
      if (tile && tile->Enabled()) left += ToQString(tile->Caption());
    }
    said << (word.isEmpty() ? U("Слово пусто") : U("Слово: ") + word);
    said << (left.isEmpty() ? U("Букв не осталось") : U("Осталось: ") + Spelled(left));
  }
  // The game menu is where the board is played; any other page is said too.
  const vcl::TControl* menu = form_.FindControl("Panel3");
  if (menu && !menu->Visible()) {
    said << Page();
    const vcl::TControl* finder = form_.FindControl("Panel7");
    if (finder && finder->Visible()) {
      const vcl::AnsiString letters = Caption("Edit1");
      const vcl::AnsiString answer = Caption("Edit2");
      if (!letters.empty()) said << U("Буквы: ") + ToQString(letters);
      if (!answer.empty()) said << Answer(answer);
    }
  }
  Announce(said.join(". "));
}

void Announcer::Announce(const QString& message) {
  last_ = message;
  // The name first, then the showing: Orca reads a notification as it
  // shows, whatever has the focus.
  QAccessibleEvent hide(widget_, QAccessible::ObjectHide);
  QAccessible::updateAccessibility(&hide);
  widget_->setAccessibleName(message);
  QAccessibleEvent show(widget_, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&show);
}

}  // namespace qtview
