/*
 * Chooses the accessible interface for each widget Qt asks about, by a form pointer kept as a
 * property on the widget's window. UseOwnInterfaces sets that pointer and Factory reads it at each
 * query, so a single installed factory can serve some windows and leave the others to Qt. Qt keeps
 * an interface once it is made, so AdoptOwnInterfaces has to run after the property is set and the
 * widgets exist, to replace those made too early.
 */
#include "qtview/AccessibleFactory.h"

#include <QAccessible>
#include <QLineEdit>

#include "qtview/AccessibleControls.h"
#include "qtview/AccessibleEdit.h"
#include "qtview/Announcer.h"
#include "qtview/ControlTraits.h"

namespace qtview {
namespace {

// The form a window shows, while it takes up our interfaces.
constexpr const char* kOwnInterfacesProperty = "velmorOwnInterfaces";

const vcl::TForm* FormShownBy(const QWidget* window) {
  return reinterpret_cast<const vcl::TForm*>(
      window->property(kOwnInterfacesProperty).value<quintptr>());
}

bool UsesOwnInterfaces(const QWidget* window) {
  return FormShownBy(window) != nullptr;
}

bool IsAnnouncer(const QWidget* widget) {
  // The object name alone decides, and record widgets are named after their records, so no record
  // may bear the announcer's name.
  return widget->objectName() == QLatin1String(Announcer::kObjectName);
}

QAccessibleInterface* Factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  // A menu or dialog is a window itself and lacks the property, so it gets nullptr here and then
  // Qt's own interface.
  if (widget->isWindow()) {
    const vcl::TForm* form = FormShownBy(widget);
    return form ? new FrameAccessible(widget, *form) : nullptr;
  }
  if (!UsesOwnInterfaces(widget->window())) return nullptr;
  if (IsAnnouncer(widget)) return new AnnouncerAccessible(widget);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return new EditAccessible(edit);
  return new ControlAccessible(widget);
}

}  // namespace

void UseOwnInterfaces(QWidget& window, const vcl::TForm* form) {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
  window.setProperty(kOwnInterfacesProperty, QVariant::fromValue(reinterpret_cast<quintptr>(form)));
}

void AdoptOwnInterfaces(QWidget& root) {
  // Nothing is told while no screen reader listens.
  if (!QAccessible::isActive()) return;
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  widgets.prepend(&root);
  for (QWidget* widget : widgets) {
    if (!RecordOf(widget) && !IsAnnouncer(widget) && widget != root.window()) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    if (!a || dynamic_cast<OwnInterface*>(a)) continue;
    // Qt hands back its cached interface until that is deleted; only then does the second query
    // reach Factory.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(a));
    QAccessible::queryAccessibleInterface(widget);
  }
}

}  // namespace qtview
