#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "ui/PressAnnouncer.h"
#include "vcl/Form.h"

namespace qtview {

// Tells screen readers what happens on the board, when and in the words
// ui::PressAnnouncer decides. Qt 6.4 has no announcement event, and Orca 43
// speaks neither a label's new name nor a panel that appears unless it has
// the focus; what it does speak, whatever has the focus, is an object of the
// notification role that becomes showing. So each message names a hidden
// notification widget, which then shows.
class Announcer {
 public:
  // The announcer widget's object name, by which the accessible factory
  // knows it.
  static constexpr const char* kObjectName = "velmorAnnouncer";

  // `before` and `after` are called around every announced press (either
  // may be empty), as ui::PressAnnouncer::Hooks says.
  Announcer(QWidget& window, vcl::TForm& form, std::function<void(vcl::TControl&)> before,
            std::function<void(vcl::TControl&)> after);

  // Says the board as it stands: F2.
  void SayBoard() const { presses_.SayBoard(); }
  void Announce(const QString& message);

  // The last message, and the widget carrying it.
  const QString& Last() const { return last_; }
  QWidget* Widget() const { return widget_; }

 private:
  QWidget* widget_;  // a child of the window
  QString last_;
  ui::PressAnnouncer presses_;
};

}  // namespace qtview
