/*
 * Answers an assistive tool's questions about a widget from its form record and its present
 * condition. Role, state and actions start from the same Pressable test, so that they agree, and a
 * requested press goes to PressControl, the path Accessibility::Press takes too.
 */
#include "qtview/AccessibleControls.h"

#include "qtview/AccessibleEdit.h"
#include "qtview/ControlTraits.h"
#include "qtview/QtText.h"
#include "ui/ControlNames.h"

namespace qtview {

QAccessible::Role ControlAccessible::role() const {
  const vcl::TControl* record = RecordOf(widget());
  // Tested before the record's kind, so a clickable image is a Button and not a Graphic.
  if (Pressable(widget())) return QAccessible::Button;
  if (!record) return QAccessible::Client;
  switch (record->Kind()) {
    case vcl::ControlKind::Label:
    case vcl::ControlKind::StaticText:
      return QAccessible::StaticText;
    case vcl::ControlKind::Panel:
      return QAccessible::Pane;
    default:
      return QAccessible::Graphic;
  }
}

QString ControlAccessible::text(QAccessible::Text t) const {
  if (t != QAccessible::Name) return QAccessibleWidget::text(t);
  // The record's name rather than the widget's, which an image's widget is
  // never given.
  if (const vcl::TControl* record = RecordOf(widget())) return ToQString(ui::ControlName(*record));
  return widget()->accessibleName();
}

QAccessible::State ControlAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  if (Decorative(widget()) || Blank(widget())) {
    s.invisible = true;
    s.disabled = true;
    return s;
  }
  if (Pressable(widget())) {
    // The flag is only ever raised here: a widget that is disabled but uncovered keeps what the
    // base state reported.
    if (Covered(widget())) s.disabled = true;
    s.focusable = CanTakeFocus(widget());
  }
  return s;
}

QStringList ControlAccessible::actionNames() const {
  if (Blank(widget())) return {};
  return Pressable(widget()) ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
}

void ControlAccessible::doAction(const QString& action) {
  // Blank and Covered are not tested here, because PressControl itself decides whether the press
  // happens.
  if (action != pressAction() || !Pressable(widget())) return QAccessibleWidget::doAction(action);
  PressControl(widget());
}

QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> ControlAccessible::relations(
    QAccessible::Relation match) const {
  auto out = QAccessibleWidget::relations(match);
  // This is the label's end of the pair; EditAccessible::relations reports the box's end.
  if (!(match & QAccessible::Labelled)) return out;
  if (QWidget* box = EditLabelledBy(widget())) {
    out.append({QAccessible::queryAccessibleInterface(box), QAccessible::Labelled});
  }
  return out;
}

QAccessible::State AnnouncerAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  // The accessible name is the message, so the object appears only while there is one.
  s.invisible = widget()->accessibleName().isEmpty();
  s.offscreen = false;
  return s;
}

}  // namespace qtview
