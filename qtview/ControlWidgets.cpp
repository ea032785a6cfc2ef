/*
 * Builds the widget for each control record and keeps the two in step. A record reports its
 * changes to the widget's RecordBinding, which applies geometry and flags directly and passes
 * captions and pictures on to ContentChanged. Painting reads the record afresh through
 * ui::DrawControl, except in the edit box, which Qt paints. The edit box is also the one widget
 * that writes back: what is typed passes the validator and is then stored in the record. Widgets
 * hold their record by reference, so a record must outlive its widget.
 */
#include "qtview/ControlWidgets.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <limits>

#include "qtview/FormWindow.h"
#include "qtview/InstalledFaces.h"
#include "qtview/KeyboardFocus.h"
#include "qtview/QtCanvas.h"
#include "qtview/QtText.h"
#include "ui/ControlNames.h"
#include "ui/EditRules.h"
#include "ui/Fonts.h"
#include "vcl/Colors.h"

namespace qtview {
namespace {

using vcl::ControlKind;
using vcl::TControl;

// The same UTF-16 units, as the shared rules hold them.
std::u16string_view ViewU16(const QString& text) {
  // The view borrows the string's buffer, so the string must stay alive and unchanged while the
  // view is used; CopySelection keeps the shown text in a variable for this.
  return std::u16string_view(QStringView(text).utf16(), static_cast<size_t>(text.size()));
}
QString FromU16(std::u16string_view text) {
  return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

}  // namespace

QImage ToQImage(const vcl::TPicture& picture, qreal device_pixel_ratio) {
  const ui::Drawing drawing = ui::DrawingFor(picture, device_pixel_ratio);
  QImage image = ToQImage(*drawing.picture);
  // The ratio makes Qt divide the pixel size by it: a drawing 64 pixels wide with scale 2 covers
  // 32 units of the widget.
  image.setDevicePixelRatio(drawing.scale);
  return image;
}

QColor ToQColor(vcl::TColor colour) {
  // Red sits in the high byte: 0x336699 gives red 0x33, green 0x66 and blue 0x99. Bits above these
  // are dropped, and the colour is opaque.
  return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

QImage ToQImage(const vcl::TPicture& picture) {
  if (picture.Empty()) return {};
  QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32);
  for (int y = 0; y < picture.Height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Pixels are stored as they come, so At has to give them as 0xAARRGGBB with colours not
    // premultiplied, which is how Format_ARGB32 reads them.
    for (int x = 0; x < picture.Width(); ++x) line[x] = picture.At(x, y);
  }
  return image;
}

QFont ToQFont(const vcl::TFont& font) {
  const ui::FontFaces faces = ui::FacesFor(font.name);
  QFont f = faces.faces.empty() ? QFont() : QFont(InstalledFace(font.name));
  switch (faces.kind) {
    case ui::FaceKind::Proportional:
      f.setStyleHint(QFont::SansSerif);
      break;
    case ui::FaceKind::Monospace:
      f.setStyleHint(QFont::TypeWriter);
      break;
    case ui::FaceKind::Any:
      break;
  }
  // Qt takes only pixel sizes above zero, so a height of zero or less leaves the default size.
  if (font.height > 0) f.setPixelSize(font.height);
  f.setBold(font.bold);
  return f;
}

// The constructor already calls into the widget, so a widget class must list its Qt base before
// RecordBinding. Destruction then runs the other way: the observer is unhooked while the Qt base
// is still whole, and no change can reach a half-destroyed widget.
RecordBinding::RecordBinding(TControl& record, QWidget& widget) : record_(record), widget_(widget) {
  const vcl::TRect& b = record.Bounds;
  widget.setGeometry(b.left, b.top, b.width, b.height);
  widget.setEnabled(record.Enabled());
  widget.setVisible(record.Visible());
  if (!record.Font.name.empty()) widget.setFont(ToQFont(record.Font));
  record.SetObserver(this);
}

RecordBinding::~RecordBinding() {
  record_.SetObserver(nullptr);
}

void RecordBinding::ControlChanged(TControl&, vcl::ControlProperty what) {
  FormWindow::ControlChanged(widget_);
  switch (what) {
    case vcl::ControlProperty::Enabled:
      widget_.setEnabled(record_.Enabled());
      widget_.update();
      break;
    case vcl::ControlProperty::Visible:
      widget_.setVisible(record_.Visible());
      break;
    case vcl::ControlProperty::Bounds: {
      const vcl::TRect& b = record_.Bounds;
      widget_.setGeometry(b.left, b.top, b.width, b.height);
      break;
    }
    case vcl::ControlProperty::Caption:
    case vcl::ControlProperty::Picture:
      ContentChanged();
      break;
  }
}

SpeedButtonWidget::SpeedButtonWidget(TControl& record, QWidget* parent, const ui::Mouse& mouse)
    : QAbstractButton(parent), RecordBinding(record, *this), mouse_(mouse) {
  setFocusPolicy(Qt::NoFocus);
  ContentChanged();
}

void SpeedButtonWidget::ContentChanged() {
  const QString accessible = ToQString(ui::ControlName(Record()));
  // The name is set only when it differs, so that a new picture alone does not announce a name
  // change to screen readers.
  if (accessible != accessibleName()) setAccessibleName(accessible);
  update();
}

void SpeedButtonWidget::paintEvent(QPaintEvent*) {
  if (FormWindow::ShowsFirstFrame(*this)) return;
  QPainter p(this);
  QtCanvas canvas(p);
  ui::ControlState state = mouse_.StateOf(Record());
  // The mouse supplies the other looks; the focus mark is the keyboard's to say and replaces
  // whatever StateOf put there.
  state.focus_mark = KeyboardFocus::HasFocusMark(*this);
  ui::DrawControl(canvas, Record(), state);
}

// Corrects the input in place and accepts it, rather than refusing it: on Invalid the line edit
// would throw away the whole change, good characters included. The comparison with current_ is
// what tells new text from old, so SetCurrent must follow each change of the box. A negative caret
// is taken as 0.
QValidator::State Cp1251Validator::validate(QString& input, int& position) const {
  // What the box keeps is ui's to say; the capitals are Qt's, by Unicode's
  // rules ("ß" is "SS").
  const auto to_upper = [](std::u16string_view piece) {
    const QString upper =
        QStringView(piece.data(), static_cast<qsizetype>(piece.size())).toString().toUpper();
    return std::u16string(reinterpret_cast<const char16_t*>(upper.utf16()),
                          static_cast<size_t>(upper.size()));
  };
  const ui::EditedText edited =
      ui::EditBoxText(ViewU16(input), static_cast<size_t>(std::max(position, 0)), ViewU16(current_),
                      upper_case_, max_length_, to_upper);
  input = FromU16(edited.text);
  position = static_cast<int>(edited.caret);
  return Acceptable;
}

EditWidget::EditWidget(TControl& record, QWidget* parent)
    : QLineEdit(parent), RecordBinding(record, *this) {
  const ui::EditBoxStyle style = ui::EditBoxStyleOf(record);
  setReadOnly(style.read_only);
  if (!isReadOnly()) {
    // The validator keeps the limit, after it has dropped what the box does
    // not take: the line edit's own limit would cut a paste before that.
    auto* validator = new Cp1251Validator(style.upper_case, style.max_length, this);
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(validator);
    connect(this, &QLineEdit::textChanged, validator, &Cp1251Validator::SetCurrent);
    // Only what the player does goes back into the record, never a text
    // the box was given.
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { Record().SetText(ToAnsi(text)); });
  }
  // Comes after the connections, so that the first text also reaches the validator's SetCurrent
  // through textChanged.
  ContentChanged();
}

void EditWidget::ContentChanged() {
  const QString text = FromU16(ui::ShownUtf16(Record().Text()));
  // Typing stores the text in the record, and a change reported back from there ends at this test.
  // Setting the same text again would throw the caret to the end and clear the selection and the
  // undo history.
  if (text != this->text()) setText(text);
}

// The selection is measured in the shown text, while the record's own text is passed beside it for
// ui::CopiedText to work from. A selection at 2 of length 3 is handed over as the range 2 to 5.
// With no selection, a masked echo mode or an empty result, the clipboard keeps what it had.
void EditWidget::CopySelection() const {
  if (!hasSelectedText() || echoMode() != Normal) return;
  const QString shown = text();
  const auto start = static_cast<size_t>(selectionStart());
  const std::u16string copied =
      ui::CopiedText(Record().Text(), ViewU16(shown), start, start + size_t(selectionLength()));
  if (!copied.empty()) QGuiApplication::clipboard()->setText(FromU16(copied));
}

void EditWidget::keyPressEvent(QKeyEvent* event) {
  // Matches whichever keys the platform binds to Copy. The key is used up even with nothing
  // selected, so neither QLineEdit's own copy nor a parent widget sees it.
  if (event == QKeySequence::Copy) {
    CopySelection();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void EditWidget::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // popup returns at once, so the menu has to outlive this call and delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The standard menu's Copy: named "edit-copy" by newer Qt versions, known
  // by its (translated) text on older ones.
  for (QAction* action : menu->actions()) {
    if (action->objectName() != "edit-copy" && !action->text().startsWith(QLineEdit::tr("&Copy")))
      continue;
    // Qt's own handler has to go first, or one click would run both copies and the clipboard could
    // end up with the plain shown text.
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, &EditWidget::CopySelection);
    break;
  }
  menu->popup(event->globalPos());
}

ImageWidget::ImageWidget(TControl& record, QWidget* parent)
    : QWidget(parent), RecordBinding(record, *this) {}

void ImageWidget::paintEvent(QPaintEvent*) {
  if (FormWindow::ShowsFirstFrame(*this)) return;
  QPainter p(this);
  QtCanvas canvas(p);
  // Only the focus mark varies here; the two looks before it stay false whatever the mouse does.
  ui::DrawControl(canvas, Record(), {false, false, KeyboardFocus::HasFocusMark(*this)});
}

PaintedWidget::PaintedWidget(TControl& record, QWidget* parent)
    : QWidget(parent), RecordBinding(record, *this) {
  // Overrides the visibility that the binding has just taken from the record, so it must come
  // after it.
  if (record.Kind() == ControlKind::Memo) setVisible(false);  // never drawn
  ContentChanged();
}

void PaintedWidget::ContentChanged() {
  const QString accessible = ToQString(ui::ControlName(Record()));
  if (accessible != accessibleName()) setAccessibleName(accessible);
  update();
}

void PaintedWidget::paintEvent(QPaintEvent*) {
  if (FormWindow::ShowsFirstFrame(*this)) return;
  QPainter p(this);
  QtCanvas canvas(p);
  ui::DrawControl(canvas, Record(), {false, false, KeyboardFocus::HasFocusMark(*this)});
}

// A kind without a case of its own becomes a PaintedWidget. The parent owns the widget; without
// one, the caller does. A speed button keeps the reference to `mouse`, which therefore has to
// outlive it.
QWidget* CreateControlWidget(TControl& record, QWidget* parent, const ui::Mouse& mouse) {
  QWidget* widget = nullptr;
  switch (record.Kind()) {
    case ControlKind::SpeedButton:
      widget = new SpeedButtonWidget(record, parent, mouse);
      break;
    case ControlKind::Edit:
      widget = new EditWidget(record, parent);
      break;
    case ControlKind::Image:
      widget = new ImageWidget(record, parent);
      break;
    default:
      widget = new PaintedWidget(record, parent);
      break;
  }
  widget->setObjectName(QString::fromStdString(record.Name()));
  return widget;
}

}  // namespace qtview
