/*
 * Answers a screen reader's questions about the form's client area through IAccessible, with the
 * controls as simple child ids rather than objects of their own. A query about a child checks its
 * out pointers, clears them, then has Find turn the id into a control or a failure. What is said
 * of a name, value, role, state or action comes from one View of that child, built afresh for each
 * call, so nothing is cached here. Places go through Scale in both directions: from record to
 * screen, and from a screen point back to a control.
 */
#include "winview/FormAccessible.h"

// After windows.h, which winview/FormAccessible.h brings.
#include <ole2.h>

#include <cmath>
#include <string>

#include "ui/Canvas.h"
#include "ui/ControlPlaces.h"
#include "ui/ControlTraits.h"
#include "winview/Accessible.h"
#include "winview/AccessibleRoles.h"
#include "winview/Announcer.h"
#include "winview/KeyboardFocus.h"
#include "winview/WinText.h"

namespace winview {
namespace {

// Carries roles and state bits as well as child ids. It overwrites without clearing, so `out` must
// hold nothing that needs freeing.
void SetChild(VARIANT* out, long id) {
  out->vt = VT_I4;
  out->lVal = id;
}

}  // namespace

// No type information is offered and calls by name are refused: clients reach the methods through
// the interface itself.
HRESULT FormAccessible::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}
HRESULT FormAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}
HRESULT FormAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}
HRESULT FormAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                               UINT*) {
  return E_NOTIMPL;
}

// A client may keep its reference after the window is destroyed, so whatever touches the form or
// the window asks this first, directly or through Find.
bool FormAccessible::Alive() const {
  return form_ && IsWindow(window_);
}

// Ids are one-based places in Components(): 3 gives components[2]. Success with a null `control`
// means either the client area or the announcer, and callers that must tell them apart ask
// Announcing.
HRESULT FormAccessible::Find(const VARIANT& child, vcl::TControl*& control) const {
  control = nullptr;
  if (!Alive()) return RPC_E_DISCONNECTED;
  if (child.vt != VT_I4) return E_INVALIDARG;
  if (child.lVal == CHILDID_SELF || child.lVal == AnnouncerChildId(*form_)) return S_OK;
  const auto& components = form_->Components();
  // The test for less than 1 comes before the cast, which would turn a negative id into a huge
  // index.
  if (child.lVal < 1 || static_cast<size_t>(child.lVal) > components.size()) return E_INVALIDARG;
  control = components[static_cast<size_t>(child.lVal) - 1].get();
  return S_OK;
}

bool FormAccessible::Announcing(const VARIANT& child) const {
  return form_ && child.vt == VT_I4 && child.lVal == AnnouncerChildId(*form_);
}

// Expects a `child` that Find has accepted, with the `control` it gave. The announcer is dealt
// with first because its control is null too, and it would otherwise be described as the client
// area.
ui::ReaderView FormAccessible::View(const VARIANT& child, const vcl::TControl* control) const {
  if (Announcing(child)) return ui::AnnouncerView(LastAnnouncement(window_));
  const vcl::TControl* focused = focus_->Focused();
  ui::ReaderContext context;
  context.window_shown = IsWindowVisible(window_) != FALSE;
  if (control) {
    context.focused = control == focused;
    // The held_down_ callback may be unset; then no control counts as pressed.
    context.held_down = held_down_ && held_down_(*control);
    return ui::ReaderViewOf(*control, context);
  }
  // The client area has the focus when the window has it and no control.
  context.focused = GetFocus() == window_ && !focused;
  return ui::ReaderViewOf(*form_, context);
}

// The shared answer for text this window never has: S_FALSE with a null string for a valid child,
// while a bad id or a dead window still gets its own error.
HRESULT FormAccessible::Nothing(const VARIANT& child, BSTR* out) const {
  if (!out) return E_POINTER;
  *out = nullptr;
  vcl::TControl* control = nullptr;
  if (const HRESULT r = Find(child, control); FAILED(r)) return r;
  return S_FALSE;
}

// Device pixels to a window pixel, taken from the client area as it is now: 1536 pixels across for
// a form 1024 wide gives 1.5. An empty client area or form gives 1.0, so callers never divide by
// zero. It reads form_ unchecked, so Alive must have held.
double FormAccessible::Scale() const {
  RECT client{};
  GetClientRect(window_, &client);
  if (form_->Bounds.width <= 0 || client.right <= 0) return 1.0;
  return static_cast<double>(client.right) / form_->Bounds.width;
}

HRESULT FormAccessible::get_accParent(IDispatch** parent) {
  if (!parent) return E_POINTER;
  *parent = nullptr;
  if (!Alive()) return RPC_E_DISCONNECTED;
  // The window's own standard object, whose client area this is.
  return CreateStdAccessibleObject(window_, OBJID_WINDOW, IID_IDispatch,
                                   reinterpret_cast<void**>(parent));
}

HRESULT FormAccessible::get_accChildCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = 0;
  // The announcer's id doubles as the number of children, which makes it the last child.
  if (!Alive()) return RPC_E_DISCONNECTED;
  *count = AnnouncerChildId(*form_);
  return S_OK;
}

HRESULT FormAccessible::get_accChild(VARIANT child, IDispatch** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  vcl::TControl* control = nullptr;
  if (const HRESULT r = Find(child, control); FAILED(r)) return r;
  // A simple element: the caller asks this object.
  if (control || Announcing(child)) return S_FALSE;
  // The caller receives a reference of its own and releases it when done.
  AddRef();
  *out = this;
  return S_OK;
}

HRESULT FormAccessible::get_accName(VARIANT child, BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  vcl::TControl* control = nullptr;
  if (const HRESULT r = Find(child, control); FAILED(r)) return r;
  return AnswerText(ToWide(View(child, control).name), name);
}

HRESULT FormAccessible::get_accValue(VARIANT child, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  vcl::TControl* control = nullptr;
  if (const HRESULT r = Find(child, control); FAILED(r)) return r;
  // Only the edit boxes have a value: what the box shows, never the
  // megabytes more its record may hold.
  const ui::ReaderView view = View(child, control);
  // This asks whether there is a value at all, not whether its text is empty.
  if (!view.value) return DISP_E_MEMBERNOTFOUND;
  return AnswerText(ToWide(*view.value), value);
}

HRESULT FormAccessible::get_accDescription(VARIANT child, BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  vcl::TControl* control = nullptr;
  if (const HRESULT r = Find(child, control); FAILED(r)) return r;
  return AnswerText(ToWide(View(child, control).description), out);
}
HRESULT FormAccessible::get_accHelp(VARIANT child, BSTR* out) {
  return Nothing(child, out);
}
HRESULT FormAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* out) {
  return Nothing(child, out);
}
HRESULT FormAccessible::get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) {
  if (!file || !topic) return E_POINTER;
  *file = nullptr;
  *topic = 0;
  vcl::TControl* control = nullptr;
  if (const HRESULT r = Find(child, control); FAILED(r)) return r;
  return S_FALSE;
}

HRESULT FormAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (!role) return E_POINTER;
  // The caller's VARIANT may be uninitialised, so it is set to empty without freeing what it seems
  // to hold.
  VariantInit(role);
  vcl::TControl* control = nullptr;
  if (const HRESULT r = Find(child, control); FAILED(r)) return r;
  SetChild(role, AccessibleRole(View(child, control).role));
  return S_OK;
}

HRESULT FormAccessible::get_accState(VARIANT child, VARIANT* state) {
  if (!state) return E_POINTER;
  VariantInit(state);
  vcl::TControl* control = nullptr;
  if (const HRESULT r = Find(child, control); FAILED(r)) return r;
  SetChild(state, AccessibleState(View(child, control)));
  return S_OK;
}

// The control with the keyboard focus (a drawn one, or the record of the
// focused edit box), or the client area itself when none has it.
HRESULT FormAccessible::get_accFocus(VARIANT* out) {
  if (!out) return E_POINTER;
  VariantInit(out);
  if (!Alive()) return RPC_E_DISCONNECTED;
  if (const vcl::TControl* focused = focus_->Focused()) {
    SetChild(out, AccessibleChildId(*form_, *focused));
  } else if (GetFocus() == window_) {
    SetChild(out, CHILDID_SELF);
  }
  // With the focus elsewhere `out` stays VT_EMPTY, which is still a success.
  return S_OK;
}

// Nothing of the window is ever selected.
HRESULT FormAccessible::get_accSelection(VARIANT* out) {
  if (!out) return E_POINTER;
  VariantInit(out);
  return Alive() ? S_OK : RPC_E_DISCONNECTED;
}

HRESULT FormAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (!action) return E_POINTER;
  *action = nullptr;
  vcl::TControl* control = nullptr;
  if (const HRESULT r = Find(child, control); FAILED(r)) return r;
  const ui::ReaderView view = View(child, control);
  if (view.default_action.empty()) return DISP_E_MEMBERNOTFOUND;
  return AnswerText(ToWide(view.default_action), action);
}

HRESULT FormAccessible::accDoDefaultAction(VARIANT child) {
  vcl::TControl* control = nullptr;
  if (const HRESULT r = Find(child, control); FAILED(r)) return r;
  // The client area and the announcer have no control to press, so they are turned away before any
  // view is made.
  if (!control || View(child, control).default_action.empty()) return DISP_E_MEMBERNOTFOUND;
  // A press as a click gives it, and only when a click could: shown,
  // enabled and not under the success panel. The handler runs now, so
  // that what the caller reads next is the board after the press.
  return ui::PressControl(*control) ? S_OK : E_FAIL;
}

HRESULT FormAccessible::accSelect(LONG, VARIANT child) {
  vcl::TControl* control = nullptr;
  // The id is checked even though selecting is not supported, so that a bad one is reported as
  // such.
  if (const HRESULT r = Find(child, control); FAILED(r)) return r;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT FormAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                    VARIANT child) {
  if (!left || !top || !width || !height) return E_POINTER;
  *left = *top = *width = *height = 0;
  vcl::TControl* control = nullptr;
  if (const HRESULT r = Find(child, control); FAILED(r)) return r;
  RECT client{};
  GetClientRect(window_, &client);
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  if (Announcing(child)) {
    // Nowhere on the screen: it is heard, not seen.
    *left = origin.x;
    *top = origin.y;
    return S_OK;
  }
  // A client rectangle starts at 0,0, so its right and bottom are the width and height.
  if (!control) {
    *left = origin.x;
    *top = origin.y;
    *width = client.right;
    *height = client.bottom;
    return S_OK;
  }
  // The record's place in the window, in window pixels, to the screen's.
  const ui::DeviceRect r = ui::ToDevice(ui::WindowRect(*control), Scale());
  *left = origin.x + r.left;
  *top = origin.y + r.top;
  *width = r.right - r.left;
  *height = r.bottom - r.top;
  return S_OK;
}

HRESULT FormAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
  if (!end) return E_POINTER;
  VariantInit(end);
  vcl::TControl* control = nullptr;
  if (const HRESULT r = Find(start, control); FAILED(r)) return r;
  const long count = AnnouncerChildId(*form_);
  // Both kinds of childless element count here; only the client area itself leaves this false.
  const bool simple = control || Announcing(start);
  const long id = simple ? start.lVal : CHILDID_SELF;
  long to = 0;
  switch (direction) {
    case NAVDIR_FIRSTCHILD:
    case NAVDIR_LASTCHILD:
      if (simple) return E_INVALIDARG;  // a simple element has no children
      to = direction == NAVDIR_FIRSTCHILD ? 1 : count;
      break;
    case NAVDIR_NEXT:
    case NAVDIR_PREVIOUS:
      // The client area's own neighbours are the window's to tell.
      if (!simple) return S_FALSE;
      to = direction == NAVDIR_NEXT ? id + 1 : id - 1;
      break;
    case NAVDIR_UP:
    case NAVDIR_DOWN:
    case NAVDIR_LEFT:
    case NAVDIR_RIGHT:
      return DISP_E_MEMBERNOTFOUND;
    default:
      return E_INVALIDARG;
  }
  // Stepping back from child 1 gives 0 and stepping on from the last gives count + 1: both end
  // here, with `end` left empty.
  if (to < 1 || to > count) return S_FALSE;
  SetChild(end, to);
  return S_OK;
}

HRESULT FormAccessible::accHitTest(LONG x, LONG y, VARIANT* out) {
  if (!out) return E_POINTER;
  VariantInit(out);
  if (!Alive()) return RPC_E_DISCONNECTED;
  POINT p{x, y};
  ScreenToClient(window_, &p);
  RECT client{};
  GetClientRect(window_, &client);
  // The right and bottom edges are outside: a client area 800 wide takes x from 0 to 799.
  if (!PtInRect(&client, p)) return S_FALSE;
  // The factor accLocation multiplies by, here used to go from device pixels back to the record's.
  const double scale = Scale();
  const vcl::TControl* hit =
      ui::ControlAt(*form_, ui::WindowPixel(p.x, scale), ui::WindowPixel(p.y, scale));
  // What decorates or is blank stands for nothing: the control it lies on
  // answers, or the client area itself.
  while (hit && hit->Parent() && (ui::Decorative(*hit) || ui::Blank(*hit))) hit = hit->Parent();
  SetChild(out, hit ? AccessibleChildId(*form_, *hit) : CHILDID_SELF);
  return S_OK;
}

}  // namespace winview
