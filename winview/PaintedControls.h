#pragma once

#include <functional>

#include "ui/ControlLooks.h"
#include "vcl/Form.h"
#include "winview/GdiCanvas.h"
#include "winview/Win32.h"

// Draws the form and the controls that are no windows of their own (all but
// the edit boxes) through the shared looks, back to front, each translated
// to its place and clipped to its rectangle and its parents'.
namespace winview {

using StateOf = std::function<ui::ControlState(const vcl::TControl&)>;

// Draws what of the form lies in `dirty` (device pixels).
void PaintForm(GdiCanvas& canvas, const vcl::TForm& form, const RECT& dirty,
               const StateOf& state_of);

// The device pixels of a control's rectangle at `scale`.
RECT DeviceRect(const vcl::TControl& control, double scale);

}  // namespace winview
