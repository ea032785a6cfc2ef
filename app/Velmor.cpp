// Тарвилона: rebuild a word from its shuffled letters.

#include <QApplication>

#include "app/Main.h"
#include "qtview/QtPlatform.h"
#include "vcl/Application.h"
#include "vcl/Cp1251.h"

int main(int, char* argv[]) {
  // The game takes no command line; Qt gets only the program name.
  int qt_argc = 1;
  QApplication qt(qt_argc, argv);
  // The window's class (WM_CLASS "Velmor") and the desktop entry it belongs
  // to, so that a taskbar groups the window under the entry's icon.
  QGuiApplication::setApplicationName("Velmor");
  QGuiApplication::setDesktopFileName(VELMOR_APP_ID);
  qtview::QtPlatform platform(qt);
  if (const auto icon = vcl::TPicture::FromResource("icon.xpm")) platform.SetIcon(*icon);

  vcl::Application->Initialize(platform);
  vcl::Application->SetTitle(vcl::cp1251::FromUtf8("Тарвилона"));
  vcl::Application->CreateForm(Form1);
  vcl::Application->Run();
  return 0;
}
