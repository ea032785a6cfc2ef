#pragma once

#include <QApplication>

namespace velmor::testing {

// The one Qt application of a widget test program, made by the first suite
// that needs it (ctest runs each test in a process of its own).
inline void EnsureQtApplication() {
  static int argc = 1;
  static char name[] = "velmor_widget_tests";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);
}

}  // namespace velmor::testing
