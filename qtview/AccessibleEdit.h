#pragma once

#include <QAccessibleWidget>
#include <QLineEdit>

#include "qtview/AccessibleControls.h"

namespace qtview {

// An edit box: its text, caret and selection, named and labelled by the
// label in front of it, its role, value and states those of its record's
// reader view. What an assistive tool writes into the letters box
// goes through the box's own checks and into its record, as typing does; the
// result box is read-only and offers no editing.
class EditAccessible : public QAccessibleWidget,
                       public OwnInterface,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
 public:
  explicit EditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType t) override;
  QAccessible::Role role() const override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override;
  QAccessible::State state() const override;
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override;

  // Text.
  void selection(int index, int* start, int* end) const override;
  int selectionCount() const override;
  void addSelection(int start, int end) override;
  void removeSelection(int) override;
  void setSelection(int, int start, int end) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int start, int end) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int start, int) override;
  QString attributes(int offset, int* start, int* end) const override;

  // Editable text. Offsets outside the text (a tool may send any) are
  // taken to its ends.
  void deleteText(int start, int end) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int start, int end, const QString& text) override;

 private:
  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
  QWidget* Label() const;
  // As if typed: the box's checks first, then the record learns it.
  void Apply(QString text, int caret);
};

// The edit box that `label` labels, or nullptr.
QWidget* EditLabelledBy(const QWidget* label);

}  // namespace qtview
