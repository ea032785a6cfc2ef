#pragma once

#include <QObject>
#include <QRegion>
#include <QWidget>

namespace qtview {

// Cuts pixels out of a top-level window, so that the desktop shows through
// them and takes their clicks, on every window system Qt runs on.
//
// An X11 window takes a shape, which does both. A Wayland window has no
// shape: what shows is the alpha of its pixels, and its mask is only its
// input region. So the window is made translucent and the cut pixels are
// cleared to full transparency once everything else has painted them, while
// the mask stays the input region (and the shape on X11, where a compositor
// that draws alpha, XWayland's among them, then sees the same holes). Both
// are made from one region, in window pixels, so they agree at every scale.
class SeeThrough : public QObject {
 public:
  // Made before the window is first shown, after its children: the pixels
  // are cleared over all of them.
  explicit SeeThrough(QWidget& window);

  // The window pixels to cut away; an empty region cuts nothing.
  void Cut(const QRegion& cut);
  // Children made after this still have their cut pixels cleared.
  void KeepOver();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Clearer;

  QWidget& window_;
  Clearer* clearer_;
  bool watching_handle_ = false;
};

}  // namespace qtview
