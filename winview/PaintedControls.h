#pragma once

#include <functional>

#include "ui/PaintWalk.h"
#include "vcl/Form.h"
#include "winview/GdiCanvas.h"
#include "winview/Win32.h"

// Draws the form and the controls that are no windows of their own (all but
// the edit boxes) onto a GDI canvas, as ui::PaintForm walks them.
namespace winview {

using StateOf = ui::StateOf;

// Draws what of the form lies in `dirty` (device pixels).
void PaintForm(GdiCanvas& canvas, const vcl::TForm& form, const RECT& dirty,
               const StateOf& state_of);

// The device pixels of a control's rectangle at `scale`.
RECT DeviceRect(const vcl::TControl& control, double scale);

}  // namespace winview
