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

#include "qtview/KeyboardFocus.h"
#include "qtview/QtCanvas.h"
#include "qtview/QtText.h"
#include "ui/ControlNames.h"
#include "ui/EditRules.h"
#include "vcl/Colors.h"

namespace qtview {
namespace {

using vcl::ControlKind;
using vcl::TControl;

}  // namespace

QImage ToQImage(const vcl::TPicture& picture, qreal device_pixel_ratio) {
  const ui::Drawing drawing = ui::DrawingFor(picture, device_pixel_ratio);
  QImage image = ToQImage(*drawing.picture);
  image.setDevicePixelRatio(drawing.scale);
  return image;
}

QColor ToQColor(vcl::TColor colour) {
  return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

QImage ToQImage(const vcl::TPicture& picture) {
  if (picture.Empty()) return {};
  QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32);
  for (int y = 0; y < picture.Height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < picture.Width(); ++x) line[x] = picture.At(x, y);
  }
  return image;
}

QFont ToQFont(const vcl::TFont& font) {
  QFont f(QString::fromStdString(font.name));
  if (font.name == "MS Sans Serif") f.setStyleHint(QFont::SansSerif);
  if (font.name == "Courier New") f.setStyleHint(QFont::TypeWriter);
  if (font.height > 0) f.setPixelSize(font.height);
  f.setBold(font.bold);
  return f;
}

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
  if (accessible != accessibleName()) setAccessibleName(accessible);
  update();
}

void SpeedButtonWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QtCanvas canvas(p);
  ui::ControlState state = mouse_.StateOf(Record());
  state.focus_mark = KeyboardFocus::HasFocusMark(*this);
  ui::DrawControl(canvas, Record(), state);
}

QValidator::State Cp1251Validator::validate(QString& input, int& position) const {
  // What the box keeps is ui's to say; the capitals are Qt's, by Unicode's
  // rules ("ß" is "SS").
  const auto to_upper = [](std::u16string_view piece) {
    const QString upper =
        QStringView(piece.data(), static_cast<qsizetype>(piece.size())).toString().toUpper();
    return std::u16string(reinterpret_cast<const char16_t*>(upper.utf16()),
                          static_cast<size_t>(upper.size()));
  };
  const auto view = [](const QString& text) {
    return std::u16string_view(QStringView(text).utf16(), static_cast<size_t>(text.size()));
  };
  const ui::EditedText edited =
      ui::EditBoxText(view(input), static_cast<size_t>(std::max(position, 0)), view(current_),
                      upper_case_, max_length_, to_upper);
  input = QStringView(edited.text.data(), static_cast<qsizetype>(edited.text.size())).toString();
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
  ContentChanged();
}

void EditWidget::ContentChanged() {
  const vcl::AnsiString& whole = Record().Text();
  const QString text = ToQString(whole.substr(0, kShownCharacters));
  if (text != this->text()) setText(text);
}

void EditWidget::CopySelection() const {
  if (!hasSelectedText() || echoMode() != Normal) return;
  const bool everything = selectionStart() == 0 && selectionLength() == text().size();
  QGuiApplication::clipboard()->setText(everything ? ToQString(Record().Text()) : selectedText());
}

void EditWidget::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Copy) {
    CopySelection();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void EditWidget::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The standard menu's Copy: named "edit-copy" by newer Qt versions, known
  // by its (translated) text on older ones.
  for (QAction* action : menu->actions()) {
    if (action->objectName() != "edit-copy" && !action->text().startsWith(QLineEdit::tr("&Copy")))
      continue;
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, &EditWidget::CopySelection);
    break;
  }
  menu->popup(event->globalPos());
}

ImageWidget::ImageWidget(TControl& record, QWidget* parent)
    : QWidget(parent), RecordBinding(record, *this) {}

void ImageWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QtCanvas canvas(p);
  ui::DrawControl(canvas, Record(), {false, false, KeyboardFocus::HasFocusMark(*this)});
}

PaintedWidget::PaintedWidget(TControl& record, QWidget* parent)
    : QWidget(parent), RecordBinding(record, *this) {
  if (record.Kind() == ControlKind::Memo) setVisible(false);  // never drawn
  ContentChanged();
}

void PaintedWidget::ContentChanged() {
  const QString accessible = ToQString(ui::ControlName(Record()));
  if (accessible != accessibleName()) setAccessibleName(accessible);
  update();
}

void PaintedWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QtCanvas canvas(p);
  ui::DrawControl(canvas, Record(), {false, false, KeyboardFocus::HasFocusMark(*this)});
}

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
