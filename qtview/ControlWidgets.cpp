#include "qtview/ControlWidgets.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

#include "qtview/KeyboardFocus.h"
#include "qtview/QtText.h"
#include "ui/EditRules.h"
#include "vcl/Colors.h"
#include "vcl/Cp1251.h"

namespace qtview {
namespace {

using vcl::ControlKind;
using vcl::TControl;

const std::string* StyleValue(const TControl& record, const char* key) {
  const auto it = record.Style.find(key);
  return it == record.Style.end() ? nullptr : &it->second;
}

// A style's text as the description writes it, 'between quotes', as UTF-8.
std::string UnquotedUtf8(const std::string& value) {
  if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') {
    std::string out;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
      out += value[i];
      if (value[i] == '\'' && value[i + 1] == '\'') ++i;
    }
    return out;
  }
  return value;
}

bool StyleIs(const TControl& record, const char* key, std::string_view value) {
  const std::string* v = StyleValue(record, key);
  return v && *v == value;
}

QColor StyleColour(const TControl& record, const char* key, vcl::TColor fallback) {
  const std::string* v = StyleValue(record, key);
  return ToQColor(v ? vcl::ColorByName(*v).value_or(fallback) : fallback);
}

// A one-pixel frame around `r`: light above and left, dark below and right,
// or the other way round for a lowered one. Everything is drawn as filled
// rectangles: at a fractional scale Qt rounds their edges the way it rounds
// the window's shape and the widgets' places, so no seam opens between them.
void DrawEdge(QPainter& p, QRect r, bool raised) {
  const QColor light(Qt::white), dark(128, 128, 128);
  const QColor& top_left = raised ? light : dark;
  const QColor& bottom_right = raised ? dark : light;
  p.fillRect(QRect(r.left(), r.top(), r.width(), 1), top_left);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height()), top_left);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottom_right);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottom_right);
}

vcl::TMouseButton ToButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton:
      return vcl::TMouseButton::Right;
    case Qt::MiddleButton:
      return vcl::TMouseButton::Middle;
    default:
      return vcl::TMouseButton::Left;
  }
}

// The buttons an arrow image takes: left, right and middle.
bool IsArrowButton(Qt::MouseButton b) {
  return b == Qt::LeftButton || b == Qt::RightButton || b == Qt::MiddleButton;
}

vcl::TShiftState ToShift(const QMouseEvent& e) {
  vcl::TShiftState s = 0;
  if (e.modifiers() & Qt::ShiftModifier) s |= vcl::ssShift;
  if (e.modifiers() & Qt::AltModifier) s |= vcl::ssAlt;
  if (e.modifiers() & Qt::ControlModifier) s |= vcl::ssCtrl;
  if (e.buttons() & Qt::LeftButton) s |= vcl::ssLeft;
  if (e.buttons() & Qt::RightButton) s |= vcl::ssRight;
  if (e.buttons() & Qt::MiddleButton) s |= vcl::ssMiddle;
  return s;
}

// A speed button's glyph: its bottom-left colour is transparent; disabled,
// its dark pixels are drawn in one flat colour (grey, or white for the
// emboss drawn one pixel lower right).
QImage GlyphImage(const QImage& glyph, bool enabled, QColor flat = QColor(128, 128, 128)) {
  QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
  const QRgb transparent = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      QRgb out = line[x] == transparent ? 0 : line[x];
      if (!enabled && out) out = qGray(out) < 160 ? flat.rgb() : 0;
      line[x] = out;
    }
  }
  return image;
}

// Draws an image that carries its device pixel ratio into `target`: pixel
// for pixel where the ratios agree, else smoothed to the painter's.
void DrawScaled(QPainter& p, const QRectF& target, const QImage& image) {
  const qreal ratio = p.device()->devicePixelRatioF();
  const QSizeF logical = QSizeF(image.size()) / image.devicePixelRatio();
  if (image.devicePixelRatio() == ratio && logical == target.size()) {
    p.drawImage(target.topLeft(), image);
    return;
  }
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(target, image);
  p.restore();
}

}  // namespace

QImage ToQImage(const vcl::TPicture& picture, qreal device_pixel_ratio) {
  int chosen = 1;
  for (int scale : picture.Scales()) {
    if (!picture.Variant(scale)) continue;  // a drawing that failed to read
    chosen = scale;
    if (scale >= device_pixel_ratio - 1e-6) break;
  }
  QImage image = ToQImage(*picture.Variant(chosen));
  image.setDevicePixelRatio(chosen);
  return image;
}

std::optional<vcl::TColor> KeyColour(const vcl::TControl& form) {
  const auto on = form.Style.find("TransparentColor");
  const auto value = form.Style.find("TransparentColorValue");
  if (on == form.Style.end() || on->second != "True" || value == form.Style.end()) return {};
  return vcl::ColorByName(value->second);
}

void DrawPicture(QPainter& p, const QRect& target, const vcl::TPicture& picture,
                 std::optional<vcl::TColor> key) {
  if (picture.Empty()) return;
  QImage image = ToQImage(picture, p.device()->devicePixelRatioF());
  const bool exact = image.devicePixelRatio() == p.device()->devicePixelRatioF() &&
                     target.size() == QSize(picture.Width(), picture.Height());
  if (exact || !key) return DrawScaled(p, target, image);
  // Smoothing would blend the key colour into its neighbours, and its edge
  // would fall between device pixels. So the key pixels of the sharper
  // drawing take the colour beside them, and the 1x key pixels are filled
  // over it as whole window pixels.
  const QRgb navy = 0xFF000000u | *key;
  bool has_key = false;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    QRgb beside = 0;
    for (int x = image.width() - 1; x >= 0; --x) {
      if (line[x] == navy) {
        has_key = true;
        line[x] = beside;
      } else {
        beside = line[x];
      }
    }
  }
  DrawScaled(p, target, image);
  if (!has_key) return;
  const qreal sx = qreal(target.width()) / picture.Width();
  const qreal sy = qreal(target.height()) / picture.Height();
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.At(x, y) != navy) continue;
      p.fillRect(QRectF(target.x() + x * sx, target.y() + y * sy, sx, sy), QColor::fromRgb(navy));
    }
  }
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

SpeedButtonWidget::SpeedButtonWidget(TControl& record, QWidget* parent)
    : QAbstractButton(parent), RecordBinding(record, *this) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (Record().OnClick) Record().OnClick(&Record());
  });
  ContentChanged();
}

void SpeedButtonWidget::ContentChanged() {
  const std::string* name = StyleValue(Record(), "AccessibleName");
  const QString accessible =
      name ? ToQString(vcl::cp1251::FromUtf8(UnquotedUtf8(*name))) : ToQString(Record().Caption());
  if (accessible != accessibleName()) setAccessibleName(accessible);
  update();
}

void SpeedButtonWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click is a press like any other.
  mousePressEvent(event);
}

void SpeedButtonWidget::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  update();
}

void SpeedButtonWidget::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  update();
}

void SpeedButtonWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool down = isDown();
  if (isEnabled() && (underMouse() || down)) DrawEdge(p, rect(), !down);
  const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);
  const vcl::TPicture& glyph = Record().Picture();
  if (!glyph.Empty()) {
    const QImage drawing = ToQImage(glyph, devicePixelRatioF());
    const QSize size(glyph.Width(), glyph.Height());
    const QRect at(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    if (!isEnabled()) DrawScaled(p, at.translated(1, 1), GlyphImage(drawing, false, Qt::white));
    DrawScaled(p, at.translated(shift), GlyphImage(drawing, isEnabled()));
  }
  const QString text = ToQString(Record().Caption());
  if (!text.isEmpty()) {
    p.setFont(font());
    const QRect area = rect().translated(shift);
    if (isEnabled()) {
      p.setPen(Qt::black);
      p.drawText(area, Qt::AlignCenter, text);
    } else {
      p.setPen(Qt::white);
      p.drawText(area.translated(1, 1), Qt::AlignCenter, text);
      p.setPen(QColor(128, 128, 128));
      p.drawText(area, Qt::AlignCenter, text);
    }
  }
  KeyboardFocus::DrawFocusMark(p, *this);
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
                      upper_case_, static_cast<size_t>(std::max(max_length_, 0)), to_upper);
  input = QStringView(edited.text.data(), static_cast<qsizetype>(edited.text.size())).toString();
  position = static_cast<int>(edited.caret);
  return Acceptable;
}

EditWidget::EditWidget(TControl& record, QWidget* parent)
    : QLineEdit(parent), RecordBinding(record, *this) {
  setReadOnly(StyleIs(record, "ReadOnly", "True"));
  if (!isReadOnly()) {
    const std::string* max = StyleValue(record, "MaxLength");
    // The validator keeps the limit, after it has dropped what the box does
    // not take: the line edit's own limit would cut a paste before that.
    auto* validator = new Cp1251Validator(StyleIs(record, "CharCase", "ecUpperCase"),
                                          max ? QString::fromStdString(*max).toInt() : 0, this);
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
  const vcl::TPicture& picture = Record().Picture();
  if (picture.Empty()) return;
  QPainter p(this);
  const bool stretch = StyleIs(Record(), "Stretch", "True");
  const QRect target = stretch ? rect() : QRect(0, 0, picture.Width(), picture.Height());
  const vcl::TControl* form = dynamic_cast<const vcl::TControl*>(Record().Owner());
  DrawPicture(p, target, picture, form ? KeyColour(*form) : std::nullopt);
  KeyboardFocus::DrawFocusMark(p, *this);
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
  if (!IsArrowButton(event->button())) return;
  if (event->button() == Qt::LeftButton) click_armed_ = true;
  const QPoint at = event->position().toPoint();
  if (Record().OnMouseDown) {
    Record().OnMouseDown(&Record(), ToButton(event->button()), ToShift(*event), at.x(), at.y());
  }
}

void ImageWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
  click_armed_ = false;
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!IsArrowButton(event->button())) return;
  const QPoint at = event->position().toPoint();
  const bool inside = rect().contains(at);
  // Only the left button holds the mouse: a right or middle release away
  // from the image is not the image's.
  if (event->button() != Qt::LeftButton && !inside) return;
  if (event->button() == Qt::LeftButton) {
    const bool click = click_armed_ && inside;
    click_armed_ = false;
    if (click && Record().OnClick) Record().OnClick(&Record());
  }
  if (Record().OnMouseUp) {
    Record().OnMouseUp(&Record(), ToButton(event->button()), ToShift(*event), at.x(), at.y());
  }
}

PaintedWidget::PaintedWidget(TControl& record, QWidget* parent)
    : QWidget(parent), RecordBinding(record, *this) {
  if (record.Kind() == ControlKind::Memo) setVisible(false);  // never drawn
  ContentChanged();
}

void PaintedWidget::ContentChanged() {
  const TControl& r = Record();
  const TControl* named = &r;
  if (r.Kind() == ControlKind::Panel && r.Caption().empty()) {
    int labels = 0;
    for (const TControl* child : r.Children()) {
      if (child->Kind() == ControlKind::Label) {
        named = child;
        ++labels;
      }
    }
    if (labels != 1) named = &r;
  }
  const bool text = r.Kind() == ControlKind::Label || r.Kind() == ControlKind::StaticText ||
                    r.Kind() == ControlKind::Panel;
  const QString accessible = text ? ToQString(named->Caption()) : QString();
  if (accessible != accessibleName()) setAccessibleName(accessible);
  update();
}

void PaintedWidget::paintEvent(QPaintEvent*) {
  const TControl& r = Record();
  QPainter p(this);
  switch (r.Kind()) {
    case ControlKind::Panel: {
      p.fillRect(rect(), StyleColour(r, "Color", vcl::clSilver));
      if (!StyleIs(r, "BevelOuter", "bvNone"))
        DrawEdge(p, rect(), !StyleIs(r, "BevelOuter", "bvLowered"));
      break;
    }
    case ControlKind::Bevel:
      DrawEdge(p, rect(), false);
      break;
    case ControlKind::Shape:
      p.fillRect(rect(), Qt::black);
      p.fillRect(rect().adjusted(1, 1, -1, -1), StyleColour(r, "Brush.Color", vcl::clWhite));
      break;
    case ControlKind::StaticText:
      DrawEdge(p, rect(), false);
      [[fallthrough]];
    case ControlKind::Label:
      p.setFont(font());
      p.setPen(Qt::black);
      p.drawText(rect(), Qt::AlignCenter, ToQString(r.Caption()));
      break;
    default:
      break;
  }
  KeyboardFocus::DrawFocusMark(p, *this);
}

QWidget* CreateControlWidget(TControl& record, QWidget* parent) {
  QWidget* widget = nullptr;
  switch (record.Kind()) {
    case ControlKind::SpeedButton:
      widget = new SpeedButtonWidget(record, parent);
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
