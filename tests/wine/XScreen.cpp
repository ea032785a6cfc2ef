/*
 * Looks up windows and their shapes over an X connection of its own, and puts up a full-screen
 * window that counts left-button presses. The connection may fail to open, so Open() has to be
 * true before the other methods, which hand the pointer straight to Xlib. ShowBackdrop comes
 * before BackdropPresses, which takes the queued presses and adds them to a running total.
 */
#include "tests/wine/XScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace velmor::testing {
namespace {
::Display* D(void* p) {
  return static_cast<::Display*>(p);
}

std::string Text(::Display* d, Window w, const char* property, const char* type) {
  Atom actual;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string text;
  // The length counts 32-bit units, so at most 4096 bytes are read. A missing property, or one of
  // another type, gives empty text.
  if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 1024, False,
                         XInternAtom(d, type, False), &actual, &format, &count, &after,
                         &data) == Success &&
      data) {
    text.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return text;
}
// Windows come and go while the tests look at them (Wine makes and drops
// windows of its own): a request about one that has just gone is answered
// with an error, which must not end the test program as Xlib's default
// handler would. The request's answer then says nothing was found.
int IgnoreError(::Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

XScreen::XScreen(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  // Xlib keeps one error handler for the whole process, so this also covers other connections and
  // outlasts the object.
  XSetErrorHandler(IgnoreError);
}

XScreen::~XScreen() {
  if (display_) XCloseDisplay(D(display_));
}

std::optional<XWindowId> XScreen::FindWindow(const std::string& title,
                                             const std::string& klass) const {
  ::Display* d = D(display_);
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  std::optional<XWindowId> found;
  // Children come from bottom to top, so the lowest of several matches is returned.
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return found;
  for (unsigned int i = 0; i < n && !found; ++i) {
    XWindowAttributes a;
    if (Text(d, children[i], "_NET_WM_NAME", "UTF8_STRING") != title ||
        !XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) {
      continue;
    }
    XClassHint hint{};
    if (XGetClassHint(d, children[i], &hint)) {
      if (hint.res_class && klass == hint.res_class) found = children[i];
      XFree(hint.res_name);
      XFree(hint.res_class);
    }
  }
  if (children) XFree(children);
  return found;
}

ShapeMask XScreen::Shape(XWindowId window) const {
  ::Display* d = D(display_);
  ShapeMask mask;
  XWindowAttributes a{};
  // A window that has gone gives a 0 by 0 mask with no pixels, on which Kept() must not be called.
  if (!XGetWindowAttributes(d, window, &a)) return mask;
  mask.width = a.width;
  mask.height = a.height;
  int bounding_shaped = 0, clip_shaped = 0, xb, yb, xc, yc;
  unsigned int wb, hb, wc, hc;
  XShapeQueryExtents(d, window, &bounding_shaped, &xb, &yb, &wb, &hb, &clip_shaped, &xc, &yc, &wc,
                     &hc);
  mask.kept.assign(static_cast<size_t>(a.width) * a.height, !bounding_shaped);
  if (!bounding_shaped) return mask;
  int count = 0, ordering = 0;
  XRectangle* rects = XShapeGetRectangles(d, window, ShapeBounding, &count, &ordering);
  for (int i = 0; i < count; ++i) {
    // A shape may reach past the window, so each rectangle is clipped: x = -2 with width 5 marks
    // columns 0 to 2.
    for (int y = std::max(0, int{rects[i].y}); y < std::min(a.height, rects[i].y + rects[i].height);
         ++y) {
      for (int x = std::max(0, int{rects[i].x}); x < std::min(a.width, rects[i].x + rects[i].width);
           ++x) {
        mask.kept[static_cast<size_t>(y) * a.width + x] = true;
      }
    }
  }
  if (rects) XFree(rects);
  return mask;
}

void XScreen::ShowBackdrop(unsigned long colour) {
  ::Display* d = D(display_);
  const int screen = DefaultScreen(d);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = colour;
  attributes.event_mask = ButtonPressMask;
  // No window manager runs here, and none would be wanted to place it.
  attributes.override_redirect = True;
  backdrop_ =
      XCreateWindow(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(DisplayWidth(d, screen)),
                    static_cast<unsigned>(DisplayHeight(d, screen)), 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWBackPixel | CWEventMask | CWOverrideRedirect, &attributes);
  XMapWindow(d, backdrop_);
  // Without this the requests could wait in Xlib's buffer, and a window another program maps next
  // could end up underneath.
  XSync(d, False);
}

int XScreen::BackdropPresses() {
  ::Display* d = D(display_);
  // Brings presses the server has already handled into the queue, since the check below does not
  // wait.
  XSync(d, False);
  XEvent event;
  while (XCheckWindowEvent(d, backdrop_, ButtonPressMask, &event)) {
    presses_ += event.xbutton.button == Button1;
  }
  return presses_;
}

}  // namespace velmor::testing
