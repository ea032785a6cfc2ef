// Draws the program's pictures and writes them as XPM files into the folder
// given (resources/). Run by hand after changing a drawing:
//
//   QT_QPA_PLATFORM=offscreen build/default/velmor_draw_pictures resources
//
// Exact navy (#000080) is the window's see-through key: only the title
// strip's rounded corner uses it.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPen>
#include <QTextStream>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kSilver = 0xFFC0C0C0;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kNone = 0x00000000;

QRgb Opaque(QRgb c) {
  return qAlpha(c) < 128 ? kNone : (c | 0xFF000000);
}

// Writes an XPM with one or two characters a pixel; transparent is "None".
bool WriteXpm(const QString& path, const QImage& source, int hot_x = -1, int hot_y = -1) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  QMap<QRgb, int> palette;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) palette.insert(Opaque(image.pixel(x, y)), 0);
  }
  static const char kChars[] =
      " .#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+@";
  const int base = static_cast<int>(sizeof(kChars) - 1);
  const int cpp = palette.size() <= base ? 1 : 2;
  if (palette.size() > base * base) return false;
  const auto code = [&](int i) {
    return cpp == 1 ? QString(QChar(kChars[i]))
                    : QString(QChar(kChars[i / base])) + QChar(kChars[i % base]);
  };
  int index = 0;
  for (auto it = palette.begin(); it != palette.end(); ++it) it.value() = index++;

  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  QTextStream out(&file);
  out << "/* XPM */\nstatic const char* " << QFileInfo(path).baseName().replace('-', '_')
      << "[] = {\n\"" << image.width() << ' ' << image.height() << ' ' << palette.size() << ' '
      << cpp;
  if (hot_x >= 0) out << ' ' << hot_x << ' ' << hot_y;
  out << "\",\n";
  for (auto it = palette.begin(); it != palette.end(); ++it) {
    const QString colour =
        it.key() == kNone ? QString("None")
                          : QString("#%1").arg(it.key() & 0xFFFFFF, 6, 16, QChar('0')).toUpper();
    out << '"' << code(it.value()) << " c " << colour << "\",\n";
  }
  for (int y = 0; y < image.height(); ++y) {
    out << '"';
    for (int x = 0; x < image.width(); ++x) out << code(palette[Opaque(image.pixel(x, y))]);
    out << (y + 1 < image.height() ? "\",\n" : "\"};\n");
  }
  return true;
}

QFont Font(const char* family, int pixels, bool bold) {
  QFont f(family);
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

// Every drawing takes a scale: 1 gives the pictures of a 96-dpi screen; 2
// and 3 the same pictures drawn at that many times the resolution for
// scaled screens, not the small ones blown up.

// 21 x 204: light grey at the top to black at the bottom, the title written
// upwards in near-white, and the top-left corner rounded off in navy.
QImage TitleStrip(int s) {
  QImage image(21 * s, 204 * s, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    const int level = 224 - 224 * y / (image.height() - 1);
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(level, level, level));
  }
  {
    QPainter p(&image);
    p.setFont(Font("Liberation Sans", 13 * s, true));
    p.setPen(QColor(244, 244, 244));
    p.translate(15 * s, 196 * s);
    p.rotate(-90);
    p.drawText(0, 0, QString::fromUtf8("Тарвилона"));
  }
  // The corner: a staircase that follows a quarter circle of radius 14,
  // each row's run starting at the left edge and none longer than the row
  // above, 41 pixels in all. Scaled, each pixel is a block, so the cut-away
  // corner is the same shape at every scale.
  constexpr int kRun[] = {10, 8, 6, 4, 4, 3, 2, 2, 1, 1};
  for (int row = 0; row < static_cast<int>(std::size(kRun)); ++row) {
    for (int y = row * s; y < (row + 1) * s; ++y) {
      for (int x = 0; x < kRun[row] * s; ++x) image.setPixel(x, y, kNavy);
    }
  }
  return image;
}

// 10 x 10: a grey square with a dark frame and cross.
QImage CloseBox(int s) {
  QImage image(10 * s, 10 * s, QImage::Format_ARGB32);
  image.fill(QColor(176, 176, 176));
  QPainter p(&image);
  const QColor dark(64, 64, 64);
  if (s == 1) {
    p.setPen(dark);
    p.drawRect(0, 0, 9, 9);
    p.drawLine(2, 2, 7, 7);
    p.drawLine(2, 7, 7, 2);
    return image;
  }
  p.fillRect(0, 0, 10 * s, s, dark);
  p.fillRect(0, 9 * s, 10 * s, s, dark);
  p.fillRect(0, 0, s, 10 * s, dark);
  p.fillRect(9 * s, 0, s, 10 * s, dark);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(dark, s, Qt::SolidLine, Qt::FlatCap));
  // Through the centres of the 1x cross's end pixels, and a half pixel on.
  p.drawLine(QPointF(2.15 * s, 2.15 * s), QPointF(7.85 * s, 7.85 * s));
  p.drawLine(QPointF(2.15 * s, 7.85 * s), QPointF(7.85 * s, 2.15 * s));
  return image;
}

// 10 x 19: a black outlined triangle, silver inside, cross-hatched when
// pressed; transparent around. Each pixel is sampled at its centre in 1x
// coordinates, so the outline keeps its 1x width and gets finer steps.
QImage Arrow(bool pointing_left, bool pressed, int s) {
  QImage image(10 * s, 19 * s, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const auto inside = [&](double u, double v) {
    if (v < -0.5 || v > 18.5) return false;
    const double half = 9 - std::abs(9 - v);     // 0 at the tips, 9 in the middle
    const double d = pointing_left ? 9 - u : u;  // distance from the base
    return d >= 0 && d <= half;
  };
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const double u = (x + 0.5) / s - 0.5, v = (y + 0.5) / s - 0.5;
      if (!inside(u, v)) continue;
      const bool edge = !inside(u - 1, v) || !inside(u + 1, v) || !inside(u, v - 1) ||
                        !inside(u, v + 1) || v < 0.5 || v > 17.5;
      // Thin lines both ways; at 1x a checkerboard.
      const bool hatch = pressed && ((x + y) % (2 * s) == 0 || (x - y + 38 * s) % (2 * s) == 0);
      image.setPixel(x, y, edge || hatch ? kBlack : kSilver);
    }
  }
  return image;
}

// 20 x 41: D, e and l stacked, black on silver.
QImage DelGlyph(int s) {
  QImage image(20 * s, 41 * s, QImage::Format_ARGB32);
  image.fill(kSilver);
  QPainter p(&image);
  p.setFont(Font("Liberation Sans", 13 * s, true));
  p.setPen(Qt::black);
  p.drawText(QRect(0, 0, 20 * s, 14 * s), Qt::AlignCenter, "D");
  p.drawText(QRect(0, 13 * s, 20 * s, 14 * s), Qt::AlignCenter, "e");
  p.drawText(QRect(0, 26 * s, 20 * s, 14 * s), Qt::AlignCenter, "l");
  return image;
}

// 32 x 32: an arrowhead pointing to the top-left with a hatched body, black
// on transparent; the hot spot is the tip at (0, 0).
QImage Cursor(int s) {
  QImage image(32 * s, 32 * s, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPolygon outline({{0, 0}, {0, 21}, {5, 16}, {9, 25}, {13, 23}, {9, 15}, {16, 15}});
  if (s > 1) outline = QTransform::fromScale(s, s).map(outline);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool hatch = (x + y) % (2 * s) == 0 || (x - y + 64 * s) % (2 * s) == 0;
      if (hatch && outline.containsPoint({x, y}, Qt::OddEvenFill)) image.setPixel(x, y, kBlack);
    }
  }
  QPainter p(&image);
  p.setPen(QPen(Qt::black, s));
  if (s > 1) p.translate((s - 1) / 2.0, (s - 1) / 2.0);  // the 1x line's pixels, widened
  p.drawPolygon(outline);
  return image;
}

// size x size: a silver tile with a bold Т, for the taskbar and the
// applications menu. 32 is the window's own icon.
QImage Icon(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(kSilver);
  QPainter p(&image);
  const int edge = std::max(1, size / 32);
  p.fillRect(0, 0, size, edge, Qt::white);
  p.fillRect(0, 0, edge, size, Qt::white);
  p.fillRect(size - edge, 0, edge, size, QColor(128, 128, 128));
  p.fillRect(0, size - edge, size, edge, QColor(128, 128, 128));
  p.setFont(Font("Liberation Mono", 26 * size / 32, true));
  p.setPen(Qt::black);
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromUtf8("Т"));
  return image;
}

}  // namespace

// name.xpm, and name@2x.xpm and name@3x.xpm from `draw` at those scales.
template <class Draw>
bool WriteScaled(const QDir& dir, const QString& name, Draw draw, int hot_x = -1, int hot_y = -1) {
  for (int s : {1, 2, 3}) {
    const QString file = s == 1 ? name + ".xpm" : QString("%1@%2x.xpm").arg(name).arg(s);
    if (!WriteXpm(dir.filePath(file), draw(s), hot_x < 0 ? -1 : hot_x * s,
                  hot_y < 0 ? -1 : hot_y * s)) {
      return false;
    }
  }
  return true;
}

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s RESOURCES_DIR [ICON_THEME_DIR]\n", argv[0]);
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  bool ok = WriteScaled(dir, "title", TitleStrip) && WriteScaled(dir, "close-box", CloseBox) &&
            WriteScaled(dir, "arrow-left", [](int s) { return Arrow(true, false, s); }) &&
            WriteScaled(dir, "arrow-left-pressed", [](int s) { return Arrow(true, true, s); }) &&
            WriteScaled(dir, "arrow-right", [](int s) { return Arrow(false, false, s); }) &&
            WriteScaled(dir, "arrow-right-pressed", [](int s) { return Arrow(false, true, s); }) &&
            WriteScaled(dir, "del", DelGlyph) && WriteScaled(dir, "cursor", Cursor, 0, 0) &&
            WriteScaled(dir, "icon", [](int s) { return Icon(32 * s); });
  // The icon for the applications menu, each size drawn at its size.
  if (ok && argc == 3) {
    const QDir theme(QString::fromLocal8Bit(argv[2]));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
      ok = ok && Icon(size).save(theme.filePath(QString("%1.png").arg(size)));
    }
  }
  return ok ? 0 : 1;
}
