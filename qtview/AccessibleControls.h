#pragma once

#include <QAccessibleWidget>

#include "vcl/Form.h"

namespace qtview {

// What marks the interfaces made here, apart from Qt's stock ones.
class OwnInterface {
 public:
  virtual ~OwnInterface() = default;
};

// Buttons, clickable images, labels, panels and the shapes, as their
// records' reader views (ui/ReaderView.h) say through AccessibleRoles.
// Everything is worked out when asked: the interface may be made while its
// widget is still being built.
class ControlAccessible : public QAccessibleWidget, public OwnInterface {
 public:
  explicit ControlAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

  QAccessible::Role role() const override;
  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override;
};

// The window: a frame named by the form, as its view says, with the states
// only a window has (active, movable) from Qt.
class FrameAccessible : public QAccessibleWidget, public OwnInterface {
 public:
  FrameAccessible(QWidget* window, const vcl::TForm& form)
      : QAccessibleWidget(window, QAccessible::Window), form_(form) {}
  QAccessible::Role role() const override;
  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;

 private:
  const vcl::TForm& form_;
};

// The hidden object that carries announcements: a notification that shows
// with each message.
class AnnouncerAccessible : public QAccessibleWidget, public OwnInterface {
 public:
  explicit AnnouncerAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Notification) {}
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
};

}  // namespace qtview
