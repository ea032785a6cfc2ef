// The floor of the game's start-up to its painted board: the least a Qt 6
// Widgets program does to show a borderless window of the board's size
// (321 x 204) with one picture of that size painted over all of it. The
// picture is made in memory, so that the floor reads no file.

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {

class Picture : public QWidget {
 public:
  explicit Picture(QImage image) : image_(std::move(image)) {
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(image_.size());
    setWindowTitle("floor");
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

 private:
  QImage image_;
};

// Bands of colour, as no single fill would be: every pixel is drawn.
QImage MakePicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
  }
  return image;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  Picture window(MakePicture(321, 204));
  window.show();
  return app.exec();
}
