// The yardstick for the game's start-up: the least a Qt 6 Widgets program
// does to show a window of the game's size with one line of text in the
// game's font.

#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QLabel window(QString::fromUtf8("Тарвилона"));
  QFont font("Courier New");
  font.setPixelSize(24);
  font.setBold(true);
  window.setFont(font);
  window.setAlignment(Qt::AlignCenter);
  window.setWindowTitle("minimal");
  window.setFixedSize(321, 204);
  window.show();
  return app.exec();
}
