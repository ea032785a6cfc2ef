#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>

#include "vcl/Form.h"

// The board as the window first shows it, drawn from the records alone:
// every shown control as its widget draws it when nothing is hovered, held
// or marked, and the cut pixels cleared. Drawing it needs no widget, so it
// can be drawn on a thread of its own while the main thread makes and maps
// the window, which then only shows the picture; its widgets are made once
// it has been painted, and would draw the very same pixels.
//
// Only a form whose shown controls all draw through ui::DrawControl can be
// drawn so (ui::PaintFormShowsAll): where an edit box shows, its look is
// Qt's.
namespace qtview {

// Paints the board with `painter`, at the scale of its device. `cut`, in
// window pixels, is cleared to transparency, as SeeThrough clears it.
void PaintFirstFrame(QPainter& painter, const vcl::TForm& form, const QRegion& cut);

// The board drawn at this device pixel ratio. Any thread may draw it, once
// the QApplication is made, while nothing changes the form's records.
QImage DrawFirstFrame(const vcl::TForm& form, qreal device_pixel_ratio, const QRegion& cut);

}  // namespace qtview
