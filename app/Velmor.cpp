// Тарвилона: rebuild a word from its shuffled letters.

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/InAdvance.h"
#include "app/Main.h"
#include "qtview/FirstFrame.h"
#include "qtview/InstalledFaces.h"
#include "qtview/QtPlatform.h"
#include "qtview/QtTranslations.h"
#include "qtview/WindowShape.h"
#include "ui/PaintWalk.h"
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

// The game paints in software and its window has no frame. Yet on Wayland,
// Qt asks whether it could draw a frame by starting the GPU's EGL driver
// (Mesa's software rasterizer where there is no GPU), which doubles the
// game's memory, lengthens its start and leaves the driver's own leaks in
// the process. Saying that no frame is wanted keeps Qt off that path; a
// player's own setting of the variable stands.
void NoWindowFrameFromQt() {
  if (!qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION")) {
    qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
  }
}

std::unique_ptr<QApplication> ConnectToTheDisplay(int& argc, char** argv) {
  NoWindowFrameFromQt();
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
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (const auto question = velmor::AskedOnTheCommandLine(arguments);
      question != velmor::Question::None) {
    std::fputs(velmor::Answer(question).c_str(), stdout);
    // An answer that could not be written (a full disk, a closed pipe) is
    // a failure.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::perror("velmor");
    return 1;
  }
  // While Qt connects, fontconfig loads its configuration and finds the
  // board's faces, and the form is made (with the player's word file, which may be
  // millions of lines): the form needs no window system until it is shown.
  velmor::InAdvance fonts(qtview::FindFacesInAdvance);
  std::optional<vcl::TPicture> icon;
  velmor::InAdvance form([&icon] {
    vcl::Application->SetTitle(vcl::cp1251::FromUtf8("Тарвилона"));
    vcl::Application->CreateForm(Form1);
    icon = vcl::TPicture::FromResource("icon.xpm");
  });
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

  form.Wait();
  if (icon) platform.SetIcon(*icon);
  vcl::Application->Initialize(platform);
  fonts.Wait();
  // The board's first frame is drawn while the window is made and mapped,
  // which then shows it as its first paint.
  const qreal ratio = qtview::ScreenPixelRatio();
  QImage first_frame;
  velmor::InAdvance drawing([&first_frame, ratio] {
    const auto cut = qtview::KeyColouredRegion(*Form1);
    if (cut && ui::PaintFormShowsAll(*Form1)) {
      first_frame = qtview::DrawFirstFrame(*Form1, ratio, *cut);
    }
  });
  platform.SetFirstFrame([&drawing, &first_frame] {
    drawing.Wait();
    return std::move(first_frame);
  });
  vcl::Application->Run();
  return 0;
}
