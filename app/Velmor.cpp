// Тарвилона: rebuild a word from its shuffled letters.

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/Main.h"
#include "qtview/QtPlatform.h"
#include "qtview/QtTranslations.h"
#include "vcl/Application.h"
#include "vcl/Cp1251.h"

namespace {

// While Qt connects to the display it may give up with a fatal message and
// abort, advising to reinstall the program. A missing display is no fault of
// the installation: the game says so in one line and ends with status 1.
// Qt's other messages of that time are passed on once it has connected.
QList<QByteArray> messages_while_connecting;

void WhileConnecting(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    bool no_display =
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    for (const QByteArray& earlier : messages_while_connecting) {
      no_display = no_display || earlier.contains("could not connect to display");
    }
    if (!no_display) {
      // There is a display, so the installation is at fault after all (a
      // platform plugin missing or broken): Qt's own words say which.
      for (const QByteArray& earlier : messages_while_connecting) {
        std::fprintf(stderr, "%s\n", earlier.constData());
      }
      std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
      std::_Exit(1);
    }
    std::fputs(
        "velmor: не найден графический дисплей, а игре он нужен "
        "(no graphical display found; the game needs one)\n",
        stderr);
    std::_Exit(1);
  }
  messages_while_connecting.append(message.toLocal8Bit());
}

// The two questions every command answers, answered without a display.
constexpr const char* kHelp =
    "Использование: velmor [--help | --version]\n"
    "Тарвилона — игра в слова: соберите слово из его перемешанных букв.\n"
    "(Tarvilona, a word puzzle: rebuild a Russian word from its shuffled letters.)\n"
    "\n"
    "Нажимайте плитки мышью или набирайте буквы: буква нажимает плитку с ней\n"
    "(на латинской раскладке — клавиша, где буква стоит на русской), Backspace\n"
    "забирает последнюю букву, Ctrl+N — новая игра, Ctrl+Q — выход,\n"
    "Page Down и Page Up листают меню, Tab и Shift+Tab ведут по кнопкам,\n"
    "пробел или Enter нажимает выбранную.\n"
    "F2 зачитывает доску через программу экранного доступа (например, Orca).\n"
    "\n"
    "Крупное окно, например при слабом зрении: QT_SCALE_FACTOR=2 velmor\n"
    "(вдвое больше; 3 — втрое).\n"
    "\n"
    "Свои слова: файл velmor.dic в каталоге, из которого запущена игра,\n"
    "по слову в строке, в UTF-8 или Windows-1251.\n"
    "\n"
    "  --help     показать эту справку и выйти\n"
    "  --version  показать версию и выйти\n";

// Answers --help or --version, whichever comes first; true when it did.
// Every other argument is ignored.
bool AnsweredTheCommandLine(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kHelp, stdout);
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs("velmor " VELMOR_VERSION "\n", stdout);
      return true;
    }
  }
  return false;
}

std::unique_ptr<QApplication> ConnectToTheDisplay(int& argc, char** argv) {
  const QtMessageHandler previous = qInstallMessageHandler(WhileConnecting);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  for (const QByteArray& message : messages_while_connecting) {
    std::fprintf(stderr, "%s\n", message.constData());
  }
  messages_while_connecting.clear();
  return app;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (AnsweredTheCommandLine(argc, argv)) {
    // An answer that could not be written (a full disk, a closed pipe) is
    // a failure.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::perror("velmor");
    return 1;
  }
  // The game takes no other command line; Qt gets only the program name.
  int qt_argc = 1;
  const auto qt = ConnectToTheDisplay(qt_argc, argv);
  // The window speaks Russian to everyone, so Qt's own words in it do too.
  qtview::LoadQtTranslations(*qt);
  // The window's class (WM_CLASS "Velmor") and the desktop entry it belongs
  // to, so that a taskbar groups the window under the entry's icon.
  QGuiApplication::setApplicationName("Velmor");
  QGuiApplication::setDesktopFileName(VELMOR_APP_ID);
  qtview::QtPlatform platform(*qt);
  if (const auto icon = vcl::TPicture::FromResource("icon.xpm")) platform.SetIcon(*icon);

  vcl::Application->Initialize(platform);
  vcl::Application->SetTitle(vcl::cp1251::FromUtf8("Тарвилона"));
  vcl::Application->CreateForm(Form1);
  vcl::Application->Run();
  return 0;
}
