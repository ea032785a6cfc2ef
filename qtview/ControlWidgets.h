#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>
#include <optional>

#include "ui/ControlLooks.h"
#include "ui/EditRules.h"
#include "ui/Mouse.h"
#include "vcl/Colors.h"
#include "vcl/Controls.h"

// One Qt widget per control record. Each widget draws its record (through
// ui::DrawControl, as every front-end draws it) and keeps in step with it:
// the logic changes a record, the record tells its widget.
namespace qtview {

// `mouse` gives the looks that the mouse changes.
QWidget* CreateControlWidget(vcl::TControl& record, QWidget* parent, const ui::Mouse& mouse);

QColor ToQColor(vcl::TColor colour);
QImage ToQImage(const vcl::TPicture& picture);
// The drawing of `picture` that suits a screen of this device pixel ratio
// (ui::DrawingFor), with the ratio it was drawn for as its own, so that Qt
// draws it at the right size.
QImage ToQImage(const vcl::TPicture& picture, qreal device_pixel_ratio);
// The font in the first of ui::FacesFor's faces that is installed, else as
// Qt matches the first to the faces' kind; a font without a name is Qt's
// default face.
QFont ToQFont(const vcl::TFont& font);
// The colour that the form's window cuts away: ui's, named here for the window.
using ui::KeyColour;

// What every control widget shares: geometry, flags and font from the record.
class RecordBinding : public vcl::ControlObserver {
 public:
  RecordBinding(vcl::TControl& record, QWidget& widget);
  ~RecordBinding() override;
  RecordBinding(const RecordBinding&) = delete;
  RecordBinding& operator=(const RecordBinding&) = delete;

  vcl::TControl& Record() const { return record_; }
  void ControlChanged(vcl::TControl& control, vcl::ControlProperty what) override;

 protected:
  // Caption and picture changes; the default repaints.
  virtual void ContentChanged() { widget_.update(); }

 private:
  vcl::TControl& record_;
  QWidget& widget_;
};

// A speed button tells screen readers its caption (a tile's letter), or
// the AccessibleName its description gives (Del, whose caption is a
// picture), and whether it can be pressed. The window's mouse presses it
// and says how it looks (its down state is the button's isDown too).
class SpeedButtonWidget : public QAbstractButton, public RecordBinding {
  // A class name of its own, by which screen readers get its accessible
  // interface rather than a stock button's.
  Q_OBJECT

 public:
  SpeedButtonWidget(vcl::TControl& record, QWidget* parent, const ui::Mouse& mouse);

 protected:
  void ContentChanged() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const ui::Mouse& mouse_;
};

// Keeps out of an edit box what Windows-1251 cannot hold and control
// characters, typed or pasted, turns letters into capitals (by Unicode's
// rules) when asked to, and then keeps the text within `max_length`
// characters (0: no limit) by cutting what was just put in. The caret ends
// after what was put in, however long its capitals are ("ß" is "SS").
class Cp1251Validator : public QValidator {
 public:
  Cp1251Validator(bool upper_case, size_t max_length, QObject* parent)
      : QValidator(parent), upper_case_(upper_case), max_length_(max_length) {}
  State validate(QString& input, int& position) const override;
  // The box's text as it stands, against which the next change is seen.
  void SetCurrent(const QString& text) { current_ = text; }

 private:
  bool upper_case_;
  size_t max_length_;
  QString current_;
};

// An edit box. The record holds the text; the box shows what ui::ShownText
// gives of it and, when it is not read-only, writes back what the player
// types. Copying puts ui::CopiedText on the clipboard.
class EditWidget : public QLineEdit, public RecordBinding {
  // As SpeedButtonWidget's, for screen readers.
  Q_OBJECT

 public:
  EditWidget(vcl::TControl& record, QWidget* parent);

  // Puts what copying the selection takes on the clipboard.
  void CopySelection() const;

 protected:
  void ContentChanged() override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

// An image: its picture. The window's mouse gives it OnMouseDown, OnMouseUp
// and its presses.
class ImageWidget : public QWidget, public RecordBinding {
 public:
  ImageWidget(vcl::TControl& record, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Panels, labels, static text, shapes, bevels and the hidden memo: drawn from
// the record and its style, and nothing else. Labels and static text tell
// screen readers their text (the composed word); a panel its caption, or
// that of its one label (the success panel's "ПРАВИЛЬНО!!!").
class PaintedWidget : public QWidget, public RecordBinding {
 public:
  PaintedWidget(vcl::TControl& record, QWidget* parent);

 protected:
  void ContentChanged() override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qtview
