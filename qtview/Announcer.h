#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "ui/Announcements.h"
#include "vcl/Form.h"

namespace qtview {

// Tells screen readers what happens on the board. Qt 6.4 has no
// announcement event, and Orca 43 speaks neither a label's new name nor a
// panel that appears unless it has the focus; what it does speak, whatever
// has the focus, is an object of the notification role that becomes
// showing. So each message names a hidden notification widget, which then
// shows. What is said is worded in ui/Announcements.h.
class Announcer {
 public:
  // The announcer widget's object name, by which the accessible factory
  // knows it.
  static constexpr const char* kObjectName = "velmorAnnouncer";

  // What a press may change, compared before and after it.
  using Board = ui::Board;

  Announcer(QWidget& window, const vcl::TForm& form);

  Board Take() const;
  // Words what the press of the named control changed since `before`, in
  // one message: the letter and the word so far, what Del took back, the
  // success, a new game's letters, the page the pager turned to, the
  // finder's answer.
  void Clicked(const std::string& control, const Board& before);
  // Says the board as it stands: the word so far and the letters still to
  // press, or the success and the word; and the page with its text when it
  // is not the game menu.
  void SayBoard();
  void Announce(const QString& message);

  // The last message, and the widget carrying it.
  const QString& Last() const { return last_; }
  QWidget* Widget() const { return widget_; }

 private:
  const vcl::TForm& form_;
  QWidget* widget_;  // a child of the window
  QString last_;
};

}  // namespace qtview
