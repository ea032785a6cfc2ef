#pragma once

#include <functional>

namespace qtview {
class FormWindow;
}

namespace velmor::testing {

struct RunHooks {
  // Runs once the Qt application exists, before the form is created.
  std::function<void()> before_form;
  // Runs once the form exists, before its window is shown.
  std::function<void()> before_run;
  // Runs inside the event loop with the window shown; the window is closed
  // afterwards, as the window system's close request does.
  std::function<void(qtview::FormWindow&)> check;
  // Runs once the event loop has ended, while the form still exists.
  std::function<void()> after_run;
};

// Runs the real main form through the Qt rendering on the X display, in an
// empty working directory, as the program does. Returns false when `check`
// never ran. The form is gone, and Form1 null, when it returns.
bool RunMainForm(const RunHooks& hooks);

}  // namespace velmor::testing
