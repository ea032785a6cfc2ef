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
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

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

// 21 x 204: light grey at the top to black at the bottom, the title written
// upwards in near-white, and the top-left corner rounded off in navy.
QImage TitleStrip() {
  QImage image(21, 204, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    const int level = 224 - 224 * y / (image.height() - 1);
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(level, level, level));
  }
  {
    QPainter p(&image);
    p.setFont(Font("Liberation Sans", 13, true));
    p.setPen(QColor(244, 244, 244));
    p.translate(15, 196);
    p.rotate(-90);
    p.drawText(0, 0, QString::fromUtf8("Тарвилона"));
  }
  // The corner: outside a quarter circle of radius 14, less the one diagonal
  // pixel that touches the arc, 41 pixels in all.
  constexpr int r = 14;
  for (int y = 0; y < r; ++y) {
    for (int x = 0; x < r; ++x) {
      const double dx = r - x - 0.5, dy = r - y - 0.5;
      if (dx * dx + dy * dy > r * r && !(x == 3 && y == 3)) image.setPixel(x, y, kNavy);
    }
  }
  return image;
}

QImage CloseBox() {
  QImage image(10, 10, QImage::Format_ARGB32);
  image.fill(QColor(176, 176, 176));
  QPainter p(&image);
  p.setPen(QColor(64, 64, 64));
  p.drawRect(0, 0, 9, 9);
  p.drawLine(2, 2, 7, 7);
  p.drawLine(2, 7, 7, 2);
  return image;
}

// 10 x 19: a black outlined triangle, silver inside, cross-hatched when
// pressed; transparent around.
QImage Arrow(bool pointing_left, bool pressed) {
  QImage image(10, 19, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < 19; ++y) {
    const int half = 9 - std::abs(9 - y);  // 0 at the tips, 9 in the middle
    for (int x = 0; x < 10; ++x) {
      const int d = pointing_left ? 9 - x : x;  // distance from the base
      if (d > half) continue;
      const bool edge = d == half || d == 0 || y == 0 || y == 18;
      const bool hatch = pressed && (x + y) % 2 == 0;
      image.setPixel(x, y, edge || hatch ? kBlack : kSilver);
    }
  }
  return image;
}

// 20 x 41: D, e and l stacked, black on silver.
QImage DelGlyph() {
  QImage image(20, 41, QImage::Format_ARGB32);
  image.fill(kSilver);
  QPainter p(&image);
  p.setFont(Font("Liberation Sans", 13, true));
  p.setPen(Qt::black);
  p.drawText(QRect(0, 0, 20, 14), Qt::AlignCenter, "D");
  p.drawText(QRect(0, 13, 20, 14), Qt::AlignCenter, "e");
  p.drawText(QRect(0, 26, 20, 14), Qt::AlignCenter, "l");
  return image;
}

// 32 x 32: an arrowhead pointing to the top-left with a hatched body, black
// on transparent; the hot spot is the tip at (0, 0).
QImage Cursor() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const QPolygon outline({{0, 0}, {0, 21}, {5, 16}, {9, 25}, {13, 23}, {9, 15}, {16, 15}});
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (outline.containsPoint({x, y}, Qt::OddEvenFill) && (x + y) % 2 == 0) {
        image.setPixel(x, y, kBlack);
      }
    }
  }
  QPainter p(&image);
  p.setPen(Qt::black);
  p.drawPolygon(outline);
  return image;
}

// 32 x 32: a silver tile with a bold Т, for the taskbar.
QImage Icon() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(kSilver);
  QPainter p(&image);
  p.setPen(Qt::white);
  p.drawLine(0, 0, 31, 0);
  p.drawLine(0, 0, 0, 31);
  p.setPen(QColor(128, 128, 128));
  p.drawLine(31, 0, 31, 31);
  p.drawLine(0, 31, 31, 31);
  p.setFont(Font("Liberation Mono", 26, true));
  p.setPen(Qt::black);
  p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QString::fromUtf8("Т"));
  return image;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RESOURCES_DIR\n", argv[0]);
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  const bool ok = WriteXpm(dir.filePath("title.xpm"), TitleStrip()) &&
                  WriteXpm(dir.filePath("close-box.xpm"), CloseBox()) &&
                  WriteXpm(dir.filePath("arrow-left.xpm"), Arrow(true, false)) &&
                  WriteXpm(dir.filePath("arrow-left-pressed.xpm"), Arrow(true, true)) &&
                  WriteXpm(dir.filePath("arrow-right.xpm"), Arrow(false, false)) &&
                  WriteXpm(dir.filePath("arrow-right-pressed.xpm"), Arrow(false, true)) &&
                  WriteXpm(dir.filePath("del.xpm"), DelGlyph()) &&
                  WriteXpm(dir.filePath("cursor.xpm"), Cursor(), 0, 0) &&
                  WriteXpm(dir.filePath("icon.xpm"), Icon());
  return ok ? 0 : 1;
}
