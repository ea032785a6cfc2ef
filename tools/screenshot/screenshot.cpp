// Renders the main window, freshly dealt, into a PNG file; the pixels that
// the key colour cuts away are transparent.
// Usage: velmor_screenshot OUTPUT.png [SCALE]  (any Qt platform, offscreen too)

#include <QApplication>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/Main.h"
#include "qtview/FormWindow.h"
#include "qtview/QtPlatform.h"
#include "vcl/Application.h"

int main(int argc, char* argv[]) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [SCALE]\n", argv[0]);
    return 2;
  }
  int qt_argc = 1;
  QApplication qt(qt_argc, argv);
  qtview::QtPlatform platform(qt);
  vcl::Application->Initialize(platform);
  vcl::Application->CreateForm(Form1);
  qtview::FormWindow window(*Form1);
  window.SetPointer(qtview::ToQCursor(vcl::Screen->CursorPicture()));
  // What the window system cuts away shows as transparent.
  QImage image = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == 0xFF000080u) image.setPixel(x, y, 0);
    }
  }
  const int scale = argc == 3 ? std::max(1, std::atoi(argv[2])) : 1;
  if (scale > 1) image = image.scaled(image.size() * scale);  // pixels stay sharp
  return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
