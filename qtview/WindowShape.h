#pragma once

#include <QRegion>
#include <optional>

#include "vcl/Form.h"

namespace qtview {

// The pixels of a form's window that come out in its key colour, in window
// pixels, worked out from the records as the widgets paint them, back to
// front: a panel or a shape covers its rectangle (a shape's inside in its
// brush), a picture its pixels that are not transparent. Nothing is drawn,
// so it costs next to nothing at start. Returns nothing when a control that
// paints only part of its rectangle (text, a frame, a stretched picture)
// lies over key-coloured paint: only drawing the window can tell then.
std::optional<QRegion> KeyColouredRegion(const vcl::TForm& form);

}  // namespace qtview
