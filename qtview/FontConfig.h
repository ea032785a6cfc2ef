#pragma once

namespace qtview {

// Qt finds the board's faces through fontconfig, which at its first use
// reads its configuration (some hundred XML files) and the font caches: a
// sixth of the start's CPU, spent on the main thread the moment the window
// asks for its first face. Called on a thread of its own before the
// QApplication is made (app/Velmor.cpp), this loads that configuration while
// Qt connects to the display, so that the first face finds it ready; it
// must have returned before the first face is asked for, so that Qt does
// not load a configuration of its own meanwhile. fontconfig is thread-safe
// and keeps one configuration per process, whichever thread loaded it: the
// faces found, and every pixel drawn with them, are the same.
void LoadFontConfig();

}  // namespace qtview
