#include "winview/Accessible.h"

// After windows.h, which winview/Accessible.h brings.
#include <ole2.h>
#include <oleacc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "ui/Canvas.h"
#include "ui/ControlNames.h"
#include "ui/ControlTraits.h"
#include "winview/AccessibleRoles.h"
#include "winview/ControlPlaces.h"
#include "winview/KeyboardFocus.h"
#include "winview/WinText.h"

namespace winview {
namespace {

// Text for the caller, who frees it. Nothing to say is S_FALSE and no text.
HRESULT Answer(const std::wstring& text, BSTR* out) {
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

void SetChild(VARIANT* out, long id) {
  out->vt = VT_I4;
  out->lVal = id;
}

// The last message announced in each window, which its announcing child
// carries as its name.
std::map<HWND, vcl::AnsiString>& Messages() {
  static std::map<HWND, vcl::AnsiString> messages;
  return messages;
}

// The window's client area and the form's controls in it. All calls come on
// the window's thread (the object lives in its single-threaded apartment,
// and another process's calls arrive through the window's message loop).
class FormAccessible final : public IAccessible {
 public:
  FormAccessible(vcl::TForm& form, const KeyboardFocus& focus, HWND window)
      : form_(&form), focus_(&focus), window_(window) {}
  FormAccessible(const FormAccessible&) = delete;
  FormAccessible& operator=(const FormAccessible&) = delete;

  // The window is going: nothing is touched from now on.
  void Detach() {
    form_ = nullptr;
    focus_ = nullptr;
  }
  vcl::TForm* Form() const { return form_; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: tools call IAccessible itself; no type information is given.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!Alive()) return RPC_E_DISCONNECTED;
    // The window's own standard object, whose client area this is.
    return CreateStdAccessibleObject(window_, OBJID_WINDOW, IID_IDispatch,
                                     reinterpret_cast<void**>(parent));
  }

  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    if (!Alive()) return RPC_E_DISCONNECTED;
    *count = AnnouncerChildId(*form_);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    vcl::TControl* control = nullptr;
    if (const HRESULT r = Find(child, control); FAILED(r)) return r;
    // A simple element: the caller asks this object.
    if (control || Announcing(child)) return S_FALSE;
    AddRef();
    *out = this;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    vcl::TControl* control = nullptr;
    if (const HRESULT r = Find(child, control); FAILED(r)) return r;
    if (control) return Answer(ToWide(ui::ControlName(*control)), name);
    if (Announcing(child)) return Answer(ToWide(Messages()[window_]), name);
    // The window's title, which the taskbar shows too.
    std::wstring title(static_cast<size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
    title.resize(
        static_cast<size_t>(GetWindowTextW(window_, title.data(), static_cast<int>(title.size()))));
    return Answer(title, name);
  }

  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    vcl::TControl* control = nullptr;
    if (const HRESULT r = Find(child, control); FAILED(r)) return r;
    // Only the edit boxes have a value: their whole text, as the record
    // holds it, not the part a box shows.
    if (!control || control->Kind() != vcl::ControlKind::Edit) return DISP_E_MEMBERNOTFOUND;
    return Answer(ToWide(control->Text()), value);
  }

  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    return Nothing(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
    return Nothing(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
    return Nothing(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    if (!file || !topic) return E_POINTER;
    *file = nullptr;
    *topic = 0;
    vcl::TControl* control = nullptr;
    if (const HRESULT r = Find(child, control); FAILED(r)) return r;
    return S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    VariantInit(role);
    vcl::TControl* control = nullptr;
    if (const HRESULT r = Find(child, control); FAILED(r)) return r;
    // The announcements are alerts, which a reader says as they come.
    SetChild(role,
             Announcing(child) ? ROLE_SYSTEM_ALERT : AccessibleRole(control ? *control : *form_));
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    VariantInit(state);
    vcl::TControl* control = nullptr;
    if (const HRESULT r = Find(child, control); FAILED(r)) return r;
    if (control) {
      long own = AccessibleState(*control);
      if (control == focus_->Focused()) own |= STATE_SYSTEM_FOCUSED;
      SetChild(state, own);
      return S_OK;
    }
    if (Announcing(child)) {
      // Out of sight and out of the way until it has something to say.
      SetChild(state, Messages()[window_].empty() ? STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN
                                                  : STATE_SYSTEM_READONLY);
      return S_OK;
    }
    long own = STATE_SYSTEM_FOCUSABLE;
    if (!IsWindowVisible(window_)) own |= STATE_SYSTEM_INVISIBLE;
    if (GetFocus() == window_ && !focus_->Focused()) own |= STATE_SYSTEM_FOCUSED;
    SetChild(state, own);
    return S_OK;
  }

  // The control with the keyboard focus (a drawn one, or the record of the
  // focused edit box), or the client area itself when none has it.
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    if (!Alive()) return RPC_E_DISCONNECTED;
    if (const vcl::TControl* focused = focus_->Focused()) {
      SetChild(out, AccessibleChildId(*form_, *focused));
    } else if (GetFocus() == window_) {
      SetChild(out, CHILDID_SELF);
    }
    return S_OK;
  }
  // Nothing of the window is ever selected.
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    return Alive() ? S_OK : RPC_E_DISCONNECTED;
  }

  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!action) return E_POINTER;
    *action = nullptr;
    vcl::TControl* control = nullptr;
    if (const HRESULT r = Find(child, control); FAILED(r)) return r;
    if (!control || !HasPress(*control)) return DISP_E_MEMBERNOTFOUND;
    return Answer(PressName(), action);
  }

  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    vcl::TControl* control = nullptr;
    if (const HRESULT r = Find(child, control); FAILED(r)) return r;
    if (!control || !HasPress(*control)) return DISP_E_MEMBERNOTFOUND;
    // A press as a click gives it, and only when a click could: shown,
    // enabled and not under the success panel. The handler runs now, so
    // that what the caller reads next is the board after the press.
    return ui::PressControl(*control) ? S_OK : E_FAIL;
  }

  HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT child) override {
    vcl::TControl* control = nullptr;
    if (const HRESULT r = Find(child, control); FAILED(r)) return r;
    return DISP_E_MEMBERNOTFOUND;
  }

  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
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
    if (!control) {
      *left = origin.x;
      *top = origin.y;
      *width = client.right;
      *height = client.bottom;
      return S_OK;
    }
    // The record's place in the window, in window pixels, to the screen's.
    const ui::DeviceRect r = ui::ToDevice(WindowRect(*control), Scale());
    *left = origin.x + r.left;
    *top = origin.y + r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    VariantInit(end);
    vcl::TControl* control = nullptr;
    if (const HRESULT r = Find(start, control); FAILED(r)) return r;
    const long count = AnnouncerChildId(*form_);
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
    if (to < 1 || to > count) return S_FALSE;
    SetChild(end, to);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
    if (!out) return E_POINTER;
    VariantInit(out);
    if (!Alive()) return RPC_E_DISCONNECTED;
    POINT p{x, y};
    ScreenToClient(window_, &p);
    RECT client{};
    GetClientRect(window_, &client);
    if (!PtInRect(&client, p)) return S_FALSE;
    const double scale = Scale();
    const vcl::TControl* hit = ControlAt(*form_, static_cast<int>(std::floor(p.x / scale)),
                                         static_cast<int>(std::floor(p.y / scale)));
    // What decorates or is blank stands for nothing: the control it lies on
    // answers, or the client area itself.
    while (hit && hit->Parent() && (ui::Decorative(*hit) || ui::Blank(*hit))) {
      hit = hit->Parent();
    }
    SetChild(out, hit ? AccessibleChildId(*form_, *hit) : CHILDID_SELF);
    return S_OK;
  }

  // Names and values are the records'; a tool cannot set them here.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

 private:
  ~FormAccessible() = default;

  bool Alive() const { return form_ && IsWindow(window_); }

  // The control a child number stands for; nullptr for the object itself.
  HRESULT Find(const VARIANT& child, vcl::TControl*& control) const {
    control = nullptr;
    if (!Alive()) return RPC_E_DISCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF || child.lVal == AnnouncerChildId(*form_)) return S_OK;
    const auto& components = form_->Components();
    if (child.lVal < 1 || static_cast<size_t>(child.lVal) > components.size()) {
      return E_INVALIDARG;
    }
    control = components[static_cast<size_t>(child.lVal) - 1].get();
    return S_OK;
  }

  // Whether a child number is the announcing child's; what asks it has found
  // it first (Find gives no control and no failure for it).
  bool Announcing(const VARIANT& child) const {
    return form_ && child.vt == VT_I4 && child.lVal == AnnouncerChildId(*form_);
  }

  HRESULT Nothing(const VARIANT& child, BSTR* out) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    vcl::TControl* control = nullptr;
    if (const HRESULT r = Find(child, control); FAILED(r)) return r;
    return S_FALSE;
  }

  // Screen pixels to a window pixel: the client area is the form's client
  // size at the window's scale.
  double Scale() const {
    RECT client{};
    GetClientRect(window_, &client);
    if (form_->Bounds.width <= 0 || client.right <= 0) return 1.0;
    return static_cast<double>(client.right) / form_->Bounds.width;
  }

  ULONG references_ = 1;
  vcl::TForm* form_;
  const KeyboardFocus* focus_;
  HWND window_;
};

// The system's object for an edit box's window, with the name of the label
// in front of it: the system would look for a static window before the box,
// and the labels are drawn, not windows. Everything else is the system's.
class NamedAccessible final : public IAccessible {
 public:
  NamedAccessible(IAccessible* inner, std::wstring name) : inner_(inner), name_(std::move(name)) {}
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return inner_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT n, LCID l, ITypeInfo** info) override {
    return inner_->GetTypeInfo(n, l, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID i, LPOLESTR* n, UINT c, LCID l,
                                          DISPID* d) override {
    return inner_->GetIDsOfNames(i, n, c, l, d);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID d, REFIID i, LCID l, WORD f, DISPPARAMS* p, VARIANT* r,
                                   EXCEPINFO* e, UINT* a) override {
    return inner_->Invoke(d, i, l, f, p, r, e, a);
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF && !name_.empty()) {
      if (!name) return E_POINTER;
      return Answer(name_, name);
    }
    return inner_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override {
    return inner_->get_accParent(p);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* c) override {
    return inner_->get_accChildCount(c);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT c, IDispatch** o) override {
    return inner_->get_accChild(c, o);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT c, BSTR* o) override {
    return inner_->get_accValue(c, o);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT c, BSTR* o) override {
    return inner_->get_accDescription(c, o);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT c, VARIANT* o) override {
    return inner_->get_accRole(c, o);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT c, VARIANT* o) override {
    return inner_->get_accState(c, o);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT c, BSTR* o) override {
    return inner_->get_accHelp(c, o);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT c, LONG* t) override {
    return inner_->get_accHelpTopic(f, c, t);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT c, BSTR* o) override {
    return inner_->get_accKeyboardShortcut(c, o);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* o) override { return inner_->get_accFocus(o); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* o) override {
    return inner_->get_accSelection(o);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT c, BSTR* o) override {
    return inner_->get_accDefaultAction(c, o);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG f, VARIANT c) override {
    return inner_->accSelect(f, c);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* l, LONG* t, LONG* w, LONG* h, VARIANT c) override {
    return inner_->accLocation(l, t, w, h, c);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG d, VARIANT s, VARIANT* e) override {
    return inner_->accNavigate(d, s, e);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* o) override {
    return inner_->accHitTest(x, y, o);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT c) override {
    return inner_->accDoDefaultAction(c);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT c, BSTR n) override {
    return inner_->put_accName(c, n);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT c, BSTR v) override {
    return inner_->put_accValue(c, v);
  }

 private:
  ~NamedAccessible() { inner_->Release(); }

  ULONG references_ = 1;
  IAccessible* inner_;
  std::wstring name_;
};

// Each window's object, made on its first request; the map holds a
// reference until the window goes.
std::map<HWND, FormAccessible*>& Objects() {
  static std::map<HWND, FormAccessible*> objects;
  return objects;
}

// Handing the object to another process marshals it, which needs COM on the
// window's thread: a single-threaded apartment, whose calls from outside
// arrive through the message loop the window already runs.
void EnsureCom() {
  static thread_local bool done = false;
  if (done) return;
  // S_FALSE (already so) and RPC_E_CHANGED_MODE (the thread chose another
  // apartment) both leave COM usable on this thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  done = true;
}

}  // namespace

LRESULT AnswerGetObject(vcl::TForm& form, const KeyboardFocus& focus, HWND window, WPARAM wparam,
                        LPARAM lparam) {
  // The object id is a 32-bit number, sign-extended or not in the LPARAM.
  if (static_cast<LONG>(static_cast<DWORD>(lparam)) != OBJID_CLIENT) return 0;
  EnsureCom();
  auto& objects = Objects();
  auto it = objects.find(window);
  if (it != objects.end() && it->second->Form() != &form) {
    // A handle reused by a window of another form.
    ForgetAccessible(window);
    it = objects.end();
  }
  if (it == objects.end())
    it = objects.emplace(window, new FormAccessible(form, focus, window)).first;
  const LRESULT result = LresultFromObject(IID_IAccessible, wparam, it->second);
  // Failing that, the system's standard object answers.
  return result < 0 ? 0 : result;
}

void ForgetAccessible(HWND window) {
  Messages().erase(window);
  auto& objects = Objects();
  const auto it = objects.find(window);
  if (it == objects.end()) return;
  FormAccessible* object = it->second;
  objects.erase(it);
  object->Detach();
  CoDisconnectObject(object, 0);
  object->Release();
}

long AccessibleChildId(const vcl::TForm& form, const vcl::TControl& control) {
  const auto& components = form.Components();
  const auto it = std::find_if(components.begin(), components.end(),
                               [&](const auto& c) { return c.get() == &control; });
  return it == components.end() ? CHILDID_SELF : static_cast<long>(it - components.begin()) + 1;
}

long AnnouncerChildId(const vcl::TForm& form) {
  return static_cast<long>(form.Components().size()) + 1;
}

LRESULT AnswerEditGetObject(const vcl::TControl& record, HWND box, WPARAM wparam, LPARAM lparam) {
  if (static_cast<LONG>(static_cast<DWORD>(lparam)) != OBJID_CLIENT) return 0;
  EnsureCom();
  IAccessible* system = nullptr;
  if (FAILED(CreateStdAccessibleObject(box, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(&system))) ||
      !system) {
    return 0;
  }
  auto* named = new NamedAccessible(system, ToWide(ui::ControlName(record)));
  const LRESULT result = LresultFromObject(IID_IAccessible, wparam, named);
  named->Release();
  return result < 0 ? 0 : result;
}

void Announce(const vcl::TForm& form, HWND window, const vcl::AnsiString& message) {
  if (message.empty() || !IsWindow(window)) return;
  Messages()[window] = message;
  const long id = AnnouncerChildId(form);
  // The name first: a reader told of the alert reads the new one.
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, id);
  NotifyWinEvent(EVENT_SYSTEM_ALERT, window, OBJID_CLIENT, id);
}

void FocusMoved(const vcl::TForm& form, HWND window, const vcl::TControl* control) {
  if (!IsWindow(window)) return;
  NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT,
                 control ? AccessibleChildId(form, *control) : CHILDID_SELF);
}

PressAnnouncer::PressAnnouncer(vcl::TForm& form, HWND window) : form_(form) {
  for (const std::string& name : ui::AnnouncedControls()) {
    vcl::TControl* control = form_.FindControl(name);
    if (!control || !control->OnClick) continue;
    wrapped_.emplace_back(control, control->OnClick);
    control->OnClick = [this, window, control, handler = control->OnClick](vcl::TObject* sender) {
      const ui::Board before = ui::TakeBoard(form_);
      handler(sender);
      Announce(form_, window, ui::WhatPressChanged(form_, control->Name(), before));
    };
  }
}

PressAnnouncer::~PressAnnouncer() {
  for (auto& [control, handler] : wrapped_) control->OnClick = std::move(handler);
}

}  // namespace winview
