#pragma once

#include <QWidget>

#include "vcl/Form.h"

namespace qtview {

// Qt asks a factory for every widget's accessible interface. Ours answers
// for the widgets of a window that has taken up the interfaces made here
// (the records' widgets, the window itself and its announcer), and leaves
// every other widget to Qt.

// The window's widgets get our interfaces while it shows `form` (nullptr:
// no longer). Installs the factory the first time.
void UseOwnInterfaces(QWidget& window, const vcl::TForm* form);

// Gives the widgets just made under `root` their own interfaces: a widget
// that told a screen reader of itself while it was being built may have got
// a stock one then.
void AdoptOwnInterfaces(QWidget& root);

}  // namespace qtview
