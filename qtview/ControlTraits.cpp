#include "qtview/ControlTraits.h"

#include "qtview/ControlWidgets.h"

namespace qtview {

using vcl::ControlKind;
using vcl::TControl;

TControl* RecordOf(const QWidget* widget) {
  auto* binding = dynamic_cast<const RecordBinding*>(widget);
  return binding ? &binding->Record() : nullptr;
}

bool Pressable(const QWidget* widget) {
  const TControl* record = RecordOf(widget);
  return record && record->OnClick &&
         (record->Kind() == ControlKind::SpeedButton || record->Kind() == ControlKind::Image);
}

bool Blank(const QWidget* widget) {
  const TControl* record = RecordOf(widget);
  return record && record->Kind() == ControlKind::SpeedButton && record->Caption().empty() &&
         record->Picture().Empty();
}

bool Decorative(const QWidget* widget) {
  const TControl* record = RecordOf(widget);
  // A widget of the window's own that takes no input (the one that clears
  // the cut-away pixels) shows nothing a reader could use.
  if (!record) return widget->testAttribute(Qt::WA_TransparentForMouseEvents);
  switch (record->Kind()) {
    case ControlKind::Shape:
    case ControlKind::Bevel:
    case ControlKind::Memo:
      return true;
    case ControlKind::Image:
      return !record->OnClick;
    default:
      return false;
  }
}

bool Covered(const QWidget* control) {
  QPoint centre = control->rect().center();
  for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
    const QWidget* parent = w->parentWidget();
    if (!parent) break;
    centre = w->mapToParent(centre);
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
      const auto* above = qobject_cast<const QWidget*>(siblings[i]);
      // What lets the mouse through covers nothing.
      if (above && !above->isHidden() && !above->testAttribute(Qt::WA_TransparentForMouseEvents) &&
          above->geometry().contains(centre)) {
        return true;
      }
    }
  }
  return false;
}

bool CanTakeFocus(const QWidget* control) {
  return control && control->isVisibleTo(control->window()) && control->isEnabled() &&
         !Blank(control) && !Covered(control);
}

bool PressControl(QWidget* control) {
  if (!Pressable(control) || !CanTakeFocus(control)) return false;
  TControl* record = RecordOf(control);
  if (!record->Enabled()) return false;
  record->OnClick(record);
  return true;
}

}  // namespace qtview
