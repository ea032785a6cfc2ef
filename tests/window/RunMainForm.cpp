/*
 * Runs the main form once per call: it sets up the application objects, enters the event loop and
 * calls the hooks between those steps. The check waits on a zero timer, so it fires only when
 * events are being processed.
 */
#include "tests/window/RunMainForm.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "app/Main.h"
#include "qtview/QtPlatform.h"
#include "tests/support/TestSupport.h"
#include "vcl/Application.h"
#include "vcl/Cp1251.h"

namespace velmor::testing {

bool RunMainForm(const RunHooks& hooks) {
  TempWorkingDirectory dir;
  // QApplication keeps references to argc and argv, so both must outlive it.
  int argc = 1;
  char name[] = "velmor_window_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  if (hooks.before_form) hooks.before_form();
  qtview::QtPlatform platform(app);
  vcl::TApplication application;  // one per run, as one per program
  application.Initialize(platform);
  application.SetTitle(vcl::cp1251::FromUtf8("Тарвилона"));
  application.CreateForm(Form1);
  if (hooks.before_run) hooks.before_run();

  bool ran = false;
  QTimer::singleShot(0, [&] {
    qtview::FormWindow& window = *platform.MainWindow();
    // If the window is never exposed, the check is skipped and false returned, but the window is
    // still closed.
    if (QTest::qWaitForWindowExposed(&window)) {
      window.raise();  // no window manager stacks it for us
      QTest::qWait(200);
      hooks.check(window);
      ran = true;
    }
    window.close();
  });
  application.Run();
  if (hooks.after_run) hooks.after_run();
  Form1 = nullptr;
  return ran;
}

}  // namespace velmor::testing
