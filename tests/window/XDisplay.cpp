/*
 * Talks to an X server through Xlib and XTEST for the window tests, over one connection that the
 * constructor opens and the destructor closes. Apart from Open(), only HasCompositor() and
 * CanFakeInput() allow for a failed connection, so callers check one of these before using the
 * rest. Queries wait for the server's answer, copy what Xlib allocated into standard containers
 * and free it. Requests without an answer sit in Xlib's buffer, so the methods that make them end
 * in XFlush, or in XSync where the next step relies on the result.
 */
#include "tests/window/XDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace velmor::testing {
namespace {
::Display* D(void* p) {
  return static_cast<::Display*>(p);
}
}  // namespace

// An unset DISPLAY becomes an empty name, since a std::string cannot be made from null; the other
// constructor then leaves the connection closed.
XDisplay::XDisplay() : XDisplay(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") {}

XDisplay::XDisplay(const std::string& name) : display_(nullptr) {
  if (name.empty()) return;
  // An X server whose last client has gone resets, and refuses connections
  // until it is back: the program of the test before may just have ended.
  for (int tries = 0; tries < 40; ++tries) {
    // Forty tries with 50 ms between them give the server about two seconds; after that display_
    // stays null.
    if ((display_ = XOpenDisplay(name.c_str()))) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

XDisplay::~XDisplay() {
  if (display_) XCloseDisplay(D(display_));
}

std::string XDisplay::Title(XWindowId w) const {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string title;
  // The length counts 32-bit units, so 256 reads at most 1024 bytes of the title. A missing
  // property, or one of another type, gives an empty title.
  if (XGetWindowProperty(D(display_), w, XInternAtom(D(display_), "_NET_WM_NAME", False), 0, 256,
                         False, XInternAtom(D(display_), "UTF8_STRING", False), &type, &format,
                         &count, &after, &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return title;
}

std::vector<XDisplay::Icon> XDisplay::Icons(XWindowId w) const {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::vector<Icon> icons;
  if (XGetWindowProperty(D(display_), w, XInternAtom(D(display_), "_NET_WM_ICON", False), 0,
                         1 << 20, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) != Success ||
      !data) {
    return icons;
  }
  // Format 32 comes as longs, whatever their size.
  const auto* values = reinterpret_cast<const unsigned long*>(data);
  if (format == 32) {
    // The property is a run of records: width, height, then width * height pixels. With a count of
    // 6 and a 2 x 2 icon, `at` goes from 0 to 2, the 4 pixels just fit, and `at` ends at 6.
    for (unsigned long at = 0; at + 2 <= count;) {
      Icon icon{static_cast<int>(values[at]), static_cast<int>(values[at + 1]), {}};
      at += 2;
      const auto size = static_cast<unsigned long>(icon.width) * icon.height;
      // An icon whose pixels are cut short is dropped and the ones before it are kept. Comparing
      // with what is left cannot wrap, because `at` never exceeds `count` here.
      if (size > count - at) break;
      for (unsigned long i = 0; i < size; ++i) icon.pixels.push_back(values[at + i] & 0xFFFFFFFFu);
      at += size;
      icons.push_back(std::move(icon));
    }
  }
  XFree(data);
  return icons;
}

std::optional<XWindowId> XDisplay::FindWindow(const std::string& title) const {
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  std::optional<XWindowId> found;
  // Looks only at direct children of the root, from the bottom of the stack up, so the lowest
  // match wins. A window placed inside a window manager's frame is not found.
  if (XQueryTree(D(display_), DefaultRootWindow(D(display_)), &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n && !found; ++i) {
      XWindowAttributes a;
      if (Title(children[i]) == title && XGetWindowAttributes(D(display_), children[i], &a) &&
          a.map_state == IsViewable) {
        found = children[i];
      }
    }
    if (children) XFree(children);
  }
  return found;
}

std::string XDisplay::WindowClass(XWindowId w) const {
  XClassHint hint{};
  std::string result;
  if (XGetClassHint(D(display_), w, &hint)) {
    if (hint.res_class) result = hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  return result;
}

void XDisplay::RequestClose(XWindowId w) const {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(D(display_), "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(D(display_), "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  XSendEvent(D(display_), w, False, NoEventMask, &e);
  XFlush(D(display_));
}

std::pair<int, int> XDisplay::Position(XWindowId w) const {
  int x = 0, y = 0;
  Window child;
  // Translates the window's own (0, 0) to the root, which holds whatever its parent is; the
  // position in its attributes would be relative to that parent.
  XTranslateCoordinates(D(display_), w, DefaultRootWindow(D(display_)), 0, 0, &x, &y, &child);
  return {x, y};
}

std::pair<int, int> XDisplay::Size(XWindowId w) const {
  XWindowAttributes a{};
  XGetWindowAttributes(D(display_), w, &a);
  return {a.width, a.height};
}

void XDisplay::MoveWindow(XWindowId w, int x, int y) const {
  XMoveWindow(D(display_), w, x, y);
  // Waits until the server has handled the move, and keeps any queued events.
  XSync(D(display_), False);
}

std::vector<uint32_t> XDisplay::Grab(int x, int y, int width, int height) const {
  std::vector<uint32_t> pixels;
  // Reads the root window with the windows above it included. The rectangle must lie within the
  // screen, or the server answers with an error.
  XImage* image =
      XGetImage(D(display_), DefaultRootWindow(D(display_)), x, y, static_cast<unsigned>(width),
                static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return pixels;
  pixels.reserve(static_cast<size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      pixels.push_back(static_cast<uint32_t>(XGetPixel(image, col, row) & 0xFFFFFF));
    }
  }
  XDestroyImage(image);
  return pixels;
}

std::string XDisplay::Resources() const {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(D(display_), DefaultRootWindow(D(display_)), XA_RESOURCE_MANAGER, 0,
                         1 << 16, False, XA_STRING, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    text.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return text;
}

void XDisplay::SetResources(const std::string& resources) const {
  const Window root = DefaultRootWindow(D(display_));
  // Resources() gives empty text when the property is absent, so putting back a saved empty text
  // removes the property again.
  if (resources.empty()) {
    XDeleteProperty(D(display_), root, XA_RESOURCE_MANAGER);
  } else {
    XChangeProperty(D(display_), root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
  }
  // A program that connects after this returns finds the new resources in place.
  XSync(D(display_), False);
}

void XDisplay::TypeKeys(const std::string& keys) const {
  for (char c : keys) {
    std::string name(1, c);
    // Letters and digits are their own keysym names; these characters need theirs spelled out.
    if (c == '\b') name = "BackSpace";
    if (c == '[') name = "bracketleft";
    if (c == ';') name = "semicolon";
    const KeySym sym = XStringToKeysym(name.c_str());
    const KeyCode code = XKeysymToKeycode(D(display_), sym);
    // A character without a keysym name, or without a key on this layout, is skipped silently. No
    // modifier is pressed for the others, so 'A' presses the same key as 'a'.
    if (!code) continue;
    XTestFakeKeyEvent(D(display_), code, True, CurrentTime);
    XTestFakeKeyEvent(D(display_), code, False, CurrentTime);
  }
  XFlush(D(display_));
}

bool XDisplay::HasCompositor() const {
  if (!display_) return false;
  const Atom selection = XInternAtom(D(display_), "_NET_WM_CM_S0", False);
  return XGetSelectionOwner(D(display_), selection) != None;
}

bool XDisplay::CanFakeInput() const {
  int event, error, major, minor;
  return display_ && XTestQueryExtension(D(display_), &event, &error, &major, &minor);
}

void XDisplay::MoveMouse(int x, int y) const {
  // Screen -1 means the one the pointer is on already; x and y are absolute there.
  XTestFakeMotionEvent(D(display_), -1, x, y, CurrentTime);
  XFlush(D(display_));
}

void XDisplay::Button(int button, bool down) const {
  XTestFakeButtonEvent(D(display_), static_cast<unsigned>(button), down ? True : False,
                       CurrentTime);
  XFlush(D(display_));
}

void XDisplay::Click(int x, int y, int button) const {
  // The move comes first because a button event happens wherever the pointer is. Nothing here
  // waits for the program to react, so callers allow time for that.
  MoveMouse(x, y);
  Button(button, true);
  Button(button, false);
}

}  // namespace velmor::testing
