#pragma once

#include <functional>

#include "ui/Canvas.h"
#include "ui/ControlLooks.h"
#include "vcl/Form.h"

// How a window that draws all of its controls itself paints them: the
// form's ground, then every shown control that is not the platform's own
// (the edit boxes are; the word list never shows), back to front
// (PaintOrder), each at its place and clipped to its rectangle within its
// parents', the clip in device pixels as ToDevice rounds it.
namespace ui {

using StateOf = std::function<ControlState(const vcl::TControl&)>;
// Sets the canvas's origin to (x, y) window pixels and its clip to `clip`,
// device pixels, for what is drawn next.
using PlaceOn = std::function<void(int x, int y, const DeviceRect& clip)>;

// Whether PaintForm draws everything of `form` that shows: no edit box
// shows, which the platform draws.
bool PaintFormShowsAll(const vcl::TForm& form);

// Paints what of `form` lies in `dirty` (device pixels).
void PaintForm(Canvas& canvas, const vcl::TForm& form, const DeviceRect& dirty,
               const PlaceOn& place, const StateOf& state_of);

}  // namespace ui
