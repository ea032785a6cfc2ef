#pragma once

#include <thread>

namespace qtview {

// Qt finds the board's faces through fontconfig, which at its first use
// reads its configuration (some hundred XML files) and the font caches: a
// sixth of the start's CPU, spent on the main thread the moment the window
// asks for its first face. Made before the QApplication, this loads that
// configuration on a thread of its own while Qt connects to the display,
// so that the first face finds it ready. fontconfig is thread-safe and
// keeps one configuration per process, whichever thread loaded it: the
// faces found, and every pixel drawn with them, are the same.
class FontConfigInAdvance {
 public:
  FontConfigInAdvance();
  ~FontConfigInAdvance();
  FontConfigInAdvance(const FontConfigInAdvance&) = delete;
  FontConfigInAdvance& operator=(const FontConfigInAdvance&) = delete;

  // Waits until the configuration is loaded (at once when it is): before
  // the first face is asked for, so that Qt does not load one of its own
  // meanwhile.
  void Wait();

 private:
  std::thread loading_;
};

}  // namespace qtview
