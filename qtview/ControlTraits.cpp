#include "qtview/ControlTraits.h"

#include "qtview/ControlWidgets.h"
#include "ui/ControlTraits.h"

namespace qtview {

using vcl::TControl;

TControl* RecordOf(const QWidget* widget) {
  auto* binding = dynamic_cast<const RecordBinding*>(widget);
  return binding ? &binding->Record() : nullptr;
}

bool Pressable(const QWidget* widget) {
  const TControl* record = RecordOf(widget);
  return record && ui::Pressable(*record);
}

bool Blank(const QWidget* widget) {
  const TControl* record = RecordOf(widget);
  return record && ui::Blank(*record);
}

bool Decorative(const QWidget* widget) {
  const TControl* record = RecordOf(widget);
  // A widget of the window's own that takes no input (the one that clears
  // the cut-away pixels) shows nothing a reader could use.
  if (!record) return widget->testAttribute(Qt::WA_TransparentForMouseEvents);
  return ui::Decorative(*record);
}

bool Covered(const QWidget* control) {
  // The window's own widgets lie over the records' (or show nothing).
  const TControl* record = RecordOf(control);
  return record && ui::Covered(*record);
}

bool CanTakeFocus(const QWidget* control) {
  if (!control) return false;
  if (const TControl* record = RecordOf(control)) return ui::CanTakeFocus(*record);
  return control->isVisibleTo(control->window()) && control->isEnabled();
}

bool PressControl(QWidget* control) {
  TControl* record = RecordOf(control);
  return record && ui::PressControl(*record);
}

}  // namespace qtview
