// Renders the main window, freshly dealt, into a PNG file; the pixels that
// the key colour cuts away are transparent. With a SCALE the window is drawn
// as on a screen scaled that much (Qt's own scaling, sharp pictures and
// text), not blown up from 1x.
// Usage: velmor_screenshot OUTPUT.png [SCALE]  (any Qt platform, offscreen too)

#include <QApplication>
#include <QPixmap>
#include <cstdio>

#include "app/Main.h"
#include "qtview/FormWindow.h"
#include "qtview/QtPlatform.h"
#include "vcl/Application.h"

int main(int argc, char* argv[]) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [SCALE]\n", argv[0]);
    return 2;
  }
  if (argc == 3) qputenv("QT_SCALE_FACTOR", argv[2]);
  int qt_argc = 1;
  QApplication qt(qt_argc, argv);
  qtview::QtPlatform platform(qt);
  vcl::Application->Initialize(platform);
  vcl::Application->CreateForm(Form1);
  qtview::FormWindow window(*Form1);
  window.SetPointer(qtview::ToQCursor(vcl::Screen->CursorPicture(), qtview::ScreenPixelRatio()));
  // What the window system cuts away shows as transparent.
  QImage image = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == 0xFF000080u) image.setPixel(x, y, 0);
    }
  }
  return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
