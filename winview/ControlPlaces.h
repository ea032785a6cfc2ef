#pragma once

#include "ui/ControlPlaces.h"

// Where the records stand in the window: the window draws them all, so it
// works out where each one lies in the window as a whole, as the mouse does.
namespace winview {

using ui::ControlAt;
using ui::WindowRect;

}  // namespace winview
