#include "qtview/ControlWidgets.h"

#include <QMouseEvent>
#include <QPainter>

#include "qtview/QtText.h"
#include "vcl/Colors.h"

namespace qtview {
namespace {

using vcl::ControlKind;
using vcl::TControl;

const std::string* StyleValue(const TControl& record, const char* key) {
  const auto it = record.Style.find(key);
  return it == record.Style.end() ? nullptr : &it->second;
}

bool StyleIs(const TControl& record, const char* key, std::string_view value) {
  const std::string* v = StyleValue(record, key);
  return v && *v == value;
}

QColor StyleColour(const TControl& record, const char* key, vcl::TColor fallback) {
  const std::string* v = StyleValue(record, key);
  return ToQColor(v ? vcl::ColorByName(*v).value_or(fallback) : fallback);
}

// A one-pixel frame: light above and left, dark below and right, or the
// other way round for a lowered one.
void DrawEdge(QPainter& p, QRect r, bool raised) {
  const QColor light(Qt::white), dark(128, 128, 128);
  p.setPen(raised ? light : dark);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(raised ? dark : light);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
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
QImage GlyphImage(const vcl::TPicture& glyph, bool enabled, QColor flat = QColor(128, 128, 128)) {
  QImage image(glyph.Width(), glyph.Height(), QImage::Format_ARGB32);
  const vcl::Pixel transparent = glyph.At(0, glyph.Height() - 1);
  for (int y = 0; y < glyph.Height(); ++y) {
    for (int x = 0; x < glyph.Width(); ++x) {
      const vcl::Pixel c = glyph.At(x, y);
      QRgb out = c == transparent ? 0 : c;
      if (!enabled && out) out = qGray(out) < 160 ? flat.rgb() : 0;
      image.setPixel(x, y, out);
    }
  }
  return image;
}

}  // namespace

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
  const QRect r = rect().adjusted(0, 0, -1, -1);
  const bool down = isDown();
  if (isEnabled() && (underMouse() || down)) DrawEdge(p, r, !down);
  const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);
  const vcl::TPicture& glyph = Record().Picture();
  if (!glyph.Empty()) {
    const QImage image = GlyphImage(glyph, isEnabled());
    const QPoint at((width() - image.width()) / 2, (height() - image.height()) / 2);
    if (!isEnabled()) p.drawImage(at + QPoint(1, 1), GlyphImage(glyph, false, Qt::white));
    p.drawImage(at + shift, image);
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
}

QValidator::State Cp1251Validator::validate(QString& input, int& position) const {
  QString kept;
  kept.reserve(input.size());
  for (qsizetype i = 0; i < input.size(); ++i) {
    const QString c(input[i]);
    const QString upper = upper_case_ ? c.toUpper() : c;
    if (ToAnsiExact(upper)) {
      kept += upper;
    } else if (ToAnsiExact(c)) {
      kept += c;  // a letter whose capital the code page lacks stays as typed
    } else if (i < position) {
      --position;
    }
  }
  input = kept;
  return Acceptable;
}

EditWidget::EditWidget(TControl& record, QWidget* parent)
    : QLineEdit(parent), RecordBinding(record, *this) {
  setText(ToQString(record.Text()));
  setReadOnly(StyleIs(record, "ReadOnly", "True"));
  if (const std::string* max = StyleValue(record, "MaxLength")) setMaxLength(std::stoi(*max));
  setValidator(new Cp1251Validator(StyleIs(record, "CharCase", "ecUpperCase"), this));
  connect(this, &QLineEdit::textChanged, this,
          [this](const QString& text) { Record().SetText(ToAnsi(text)); });
}

void EditWidget::ContentChanged() {
  const QString text = ToQString(Record().Text());
  if (text != this->text()) setText(text);
}

ImageWidget::ImageWidget(TControl& record, QWidget* parent)
    : QWidget(parent), RecordBinding(record, *this) {}

void ImageWidget::paintEvent(QPaintEvent*) {
  const vcl::TPicture& picture = Record().Picture();
  if (picture.Empty()) return;
  QPainter p(this);
  const QImage image = ToQImage(picture);
  if (StyleIs(Record(), "Stretch", "True")) {
    p.drawImage(rect(), image);
  } else {
    p.drawImage(0, 0, image);
  }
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
}

void PaintedWidget::paintEvent(QPaintEvent*) {
  const TControl& r = Record();
  QPainter p(this);
  const QRect box = rect().adjusted(0, 0, -1, -1);
  switch (r.Kind()) {
    case ControlKind::Panel: {
      p.fillRect(rect(), StyleColour(r, "Color", vcl::clSilver));
      if (!StyleIs(r, "BevelOuter", "bvNone"))
        DrawEdge(p, box, !StyleIs(r, "BevelOuter", "bvLowered"));
      break;
    }
    case ControlKind::Bevel:
      DrawEdge(p, box, false);
      break;
    case ControlKind::Shape:
      p.setBrush(StyleColour(r, "Brush.Color", vcl::clWhite));
      p.setPen(Qt::black);
      p.drawRect(box);
      break;
    case ControlKind::StaticText:
      DrawEdge(p, box, false);
      [[fallthrough]];
    case ControlKind::Label:
      p.setFont(font());
      p.setPen(Qt::black);
      p.drawText(rect(), Qt::AlignCenter, ToQString(r.Caption()));
      break;
    default:
      break;
  }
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
