/*
 * Answers a screen reader's questions about an edit box and carries out its edits. Role, names and
 * states come from the box's record through its reader view, with Qt's stock answers when the
 * widget has no record, while text, caret and selection are read live from the QLineEdit.
 * Inserting, deleting and setting the value all become a replaceText over a range, which ends in
 * Apply, where the validator, the caret and the edit signal are handled. Label and EditLabelledBy
 * turn the record pairing of box and label into widgets, one for each direction.
 */
#include "qtview/AccessibleEdit.h"

#include <QFontMetrics>
#include <QValidator>
#include <algorithm>

#include "qtview/AccessibleRoles.h"
#include "qtview/ControlTraits.h"
#include "qtview/QtText.h"
#include "ui/ControlNames.h"

namespace qtview {
namespace {

// The widget in `near`'s window that draws `record`; nullptr while its page
// is unbuilt, for asking a reader's question builds nothing.
QWidget* WidgetOf(const QWidget* near, const vcl::TControl* record) {
  if (!record) return nullptr;
  const auto name = QString::fromStdString(record->Name());
  // Several widgets may bear the same object name, so a match counts only when it leads back to
  // this very record.
  for (QWidget* widget : near->window()->findChildren<QWidget*>(name)) {
    if (RecordOf(widget) == record) return widget;
  }
  return nullptr;
}

}  // namespace

QWidget* EditLabelledBy(const QWidget* label) {
  const vcl::TControl* record = RecordOf(label);
  return record ? WidgetOf(label, ui::EditLabelledBy(*record)) : nullptr;
}

QWidget* EditAccessible::Label() const {
  const vcl::TControl* record = RecordOf(widget());
  return record ? WidgetOf(widget(), ui::LabelOf(*record)) : nullptr;
}

void* EditAccessible::interface_cast(QAccessible::InterfaceType t) {
  // The casts matter: the result travels as a bare pointer, and each text interface is a base at
  // its own address within the object. A read-only box offers reading but no editing interface.
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (t == QAccessible::EditableTextInterface) {
    return Edit()->isReadOnly() ? nullptr : static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(t);
}

QAccessible::Role EditAccessible::role() const {
  const vcl::TControl* record = RecordOf(widget());
  return record ? AccessibleRole(ViewOf(*record, *widget()).role) : QAccessible::EditableText;
}

QString EditAccessible::text(QAccessible::Text t) const {
  const vcl::TControl* record = RecordOf(widget());
  if (!record) return QAccessibleWidget::text(t);
  // The value is what the box shows, as the text interface reads it; the
  // record may hold megabytes more.
  const ui::ReaderView view = ViewOf(*record, *widget());
  if (t == QAccessible::Value) return ToQString(view.value.value_or(vcl::AnsiString()));
  // A box without a label widget falls through to Qt's own name.
  if (t == QAccessible::Name && Label()) return ToQString(view.name);
  if (t == QAccessible::Description) return ToQString(view.description);
  return QAccessibleWidget::text(t);
}

void EditAccessible::setText(QAccessible::Text t, const QString& text) {
  // The whole range is replaced, so this takes the same path as an edit by range; other kinds of
  // text are ignored.
  if (t == QAccessible::Value) replaceText(0, characterCount(), text);
}

QAccessible::State EditAccessible::state() const {
  const vcl::TControl* record = RecordOf(widget());
  if (!record) return QAccessibleWidget::state();
  return AccessibleState(ViewOf(*record, *widget()));
}

QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> EditAccessible::relations(
    QAccessible::Relation match) const {
  auto out = QAccessibleWidget::relations(match);
  // The counterpart of the Labelled relation that ControlAccessible gives from the label's side.
  if (match & QAccessible::Label) {
    if (QWidget* label = Label()) {
      out.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
    }
  }
  return out;
}

void EditAccessible::selection(int index, int* start, int* end) const {
  *start = *end = 0;
  // A line edit has at most one selection, so index 0 alone can name it. The end is exclusive:
  // three characters selected from 2 give 2 and 5.
  if (index != 0 || !Edit()->hasSelectedText()) return;
  *start = static_cast<int>(Edit()->selectionStart());
  *end = *start + static_cast<int>(Edit()->selectionLength());
}

int EditAccessible::selectionCount() const {
  return Edit()->hasSelectedText() ? 1 : 0;
}

void EditAccessible::addSelection(int start, int end) {
  setSelection(0, start, end);
}

void EditAccessible::removeSelection(int) {
  Edit()->deselect();
}

void EditAccessible::setSelection(int, int start, int end) {
  // Qt takes a length, not an end: 2 to 5 becomes start 2, length 3.
  Edit()->setSelection(start, end - start);
}

int EditAccessible::cursorPosition() const {
  return Edit()->cursorPosition();
}

void EditAccessible::setCursorPosition(int position) {
  Edit()->setCursorPosition(position);
}

QString EditAccessible::text(int start, int end) const {
  return Edit()->text().mid(start, end - start);
}

int EditAccessible::characterCount() const {
  return static_cast<int>(Edit()->text().size());
}

QRect EditAccessible::characterRect(int offset) const {
  // Measured along the text from the box's left edge: near enough for a
  // magnifier to follow, the boxes being short and seldom scrolled.
  QLineEdit* e = Edit();
  const QString text = e->text();
  offset = std::clamp(offset, 0, static_cast<int>(text.size()));
  const QFontMetrics metrics(e->font());
  const int x = e->contentsRect().left() + e->textMargins().left() +
                metrics.horizontalAdvance(text.left(offset));
  // The offset just past the last character has no glyph to measure, so it gets a caret-like width
  // of 1.
  const int w = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
  const QRect local(x, e->contentsRect().top(), w, e->contentsRect().height());
  return QRect(e->mapToGlobal(local.topLeft()), local.size());
}

int EditAccessible::offsetAtPoint(const QPoint& point) const {
  return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

void EditAccessible::scrollToSubstring(int start, int) {
  // Moving the caret makes the line edit scroll to it, so the caret does not stay where it was.
  Edit()->setCursorPosition(start);
}

QString EditAccessible::attributes(int offset, int* start, int* end) const {
  *start = *end = offset;
  return {};
}

void EditAccessible::deleteText(int start, int end) {
  replaceText(start, end, {});
}

void EditAccessible::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void EditAccessible::replaceText(int start, int end, const QString& text) {
  QString t = Edit()->text();
  const int size = static_cast<int>(t.size());
  start = std::clamp(start, 0, size);
  // Clamping against the already clamped start turns a reversed range into an empty one at start.
  end = std::clamp(end, start, size);
  // A whole new text is typed into an empty box, and the box's limit keeps
  // its beginning.
  if (start == 0 && end == size) Edit()->clear();
  // The copy taken above still holds the old text after a clear. With "abcd", range 1 to 3 and
  // "X", the result is "aXd" and the caret lands at 2.
  t.replace(start, end - start, text);
  Apply(t, start + static_cast<int>(text.size()));
}

void EditAccessible::Apply(QString text, int caret) {
  QLineEdit* e = Edit();
  if (e->isReadOnly() || !e->isEnabled()) return;
  // The validator takes text and caret by reference and may rewrite both, so they are passed on
  // only afterwards.
  if (const QValidator* v = e->validator()) v->validate(text, caret);
  e->setText(text);
  e->setCursorPosition(caret);
  // setText emits textChanged but not textEdited, which Qt keeps for the user's edits; without
  // this, listeners to textEdited would miss the change. The text is read back because the box's
  // length limit may have cut it.
  emit e->textEdited(e->text());
}

}  // namespace qtview
