#include "qtview/AccessibleControls.h"

#include "qtview/AccessibleEdit.h"
#include "qtview/AccessibleRoles.h"
#include "qtview/ControlTraits.h"
#include "qtview/QtText.h"
#include "ui/ControlTraits.h"

namespace qtview {

// A widget of the window's own has no record: it covers the records' (or
// shows nothing), and the one that takes no input (the one that clears the
// cut-away pixels) is nothing a reader could use.

QAccessible::Role ControlAccessible::role() const {
  const vcl::TControl* record = RecordOf(widget());
  return record ? AccessibleRole(ViewOf(*record, *widget()).role) : QAccessible::Client;
}

QString ControlAccessible::text(QAccessible::Text t) const {
  // The record's name rather than the widget's, which an image's widget is
  // never given.
  const vcl::TControl* record = RecordOf(widget());
  if (!record) return t == QAccessible::Name ? widget()->accessibleName() : QString();
  const ui::ReaderView view = ViewOf(*record, *widget());
  switch (t) {
    case QAccessible::Name:
      return ToQString(view.name);
    case QAccessible::Description:
      return ToQString(view.description);
    case QAccessible::Value:
      return view.value ? ToQString(*view.value) : QString();
    default:
      return QAccessibleWidget::text(t);
  }
}

QAccessible::State ControlAccessible::state() const {
  if (const vcl::TControl* record = RecordOf(widget())) {
    return AccessibleState(ViewOf(*record, *widget()));
  }
  QAccessible::State s = QAccessibleWidget::state();
  if (Decorative(widget())) s.invisible = s.disabled = true;
  return s;
}

// The default action is Qt's press, which Qt words in the window's language
// («Нажать» wherever its Russian translations are installed), as it words
// the rest of its own.
QStringList ControlAccessible::actionNames() const {
  const vcl::TControl* record = RecordOf(widget());
  if (!record) return QAccessibleWidget::actionNames();
  if (ViewOf(*record, *widget()).default_action.empty()) return {};
  return {pressAction()};
}

void ControlAccessible::doAction(const QString& action) {
  vcl::TControl* record = RecordOf(widget());
  if (action != pressAction() || !record) return QAccessibleWidget::doAction(action);
  // As a click presses it, and only when a click could.
  if (!ViewOf(*record, *widget()).default_action.empty()) ui::PressControl(*record);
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

QAccessible::Role FrameAccessible::role() const {
  return AccessibleRole(ViewOf(form_, *widget()).role);
}

QString FrameAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return ToQString(ViewOf(form_, *widget()).name);
  return QAccessibleWidget::text(t);
}

QAccessible::State FrameAccessible::state() const {
  const QAccessible::State stock = QAccessibleWidget::state();
  QAccessible::State s = AccessibleState(ViewOf(form_, *widget()));
  s.active = stock.active;
  s.movable = stock.movable;
  s.sizeable = stock.sizeable;
  return s;
}

QAccessible::Role AnnouncerAccessible::role() const {
  return AccessibleRole(ui::AnnouncerView({}).role);
}

QAccessible::State AnnouncerAccessible::state() const {
  return AccessibleState(ui::AnnouncerView(ToAnsi(widget()->accessibleName())));
}

}  // namespace qtview
