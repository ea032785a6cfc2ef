#pragma once

#include <functional>
#include <utility>

#include "ui/ReaderView.h"
#include "vcl/Form.h"
#include "winview/AccessibleObject.h"

namespace winview {

class KeyboardFocus;

// The window's client area and the form's controls in it, as one accessible
// object whose children are simple elements: the controls by number in
// creation order (AccessibleChildId), then the announcer. Each child says
// what its reader view says (ui/ReaderView.h, in MSAA's terms through
// AccessibleRoles); a default action goes through ui::PressControl. All
// calls come on the window's thread (the object lives in its
// single-threaded apartment, and another process's calls arrive through the
// window's message loop).
class FormAccessible final : public AccessibleObject {
 public:
  // Whether the mouse holds a control down now.
  using HeldDown = std::function<bool(const vcl::TControl&)>;

  FormAccessible(vcl::TForm& form, const KeyboardFocus& focus, HeldDown held_down, HWND window)
      : form_(&form), focus_(&focus), held_down_(std::move(held_down)), window_(window) {}

  // The window is going: nothing is touched from now on.
  void Detach() {
    form_ = nullptr;
    focus_ = nullptr;
    held_down_ = nullptr;
  }
  vcl::TForm* Form() const { return form_; }

  // IDispatch: tools call IAccessible itself; no type information is given.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override;

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override;
  // Names and values are the records'; a tool cannot set them here.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

 private:
  ~FormAccessible() override = default;

  bool Alive() const;
  // The control a child number stands for; nullptr for the object itself
  // and for the announcer.
  HRESULT Find(const VARIANT& child, vcl::TControl*& control) const;
  // Whether a child number is the announcer's; what asks it has found it
  // first (Find gives no control and no failure for it).
  bool Announcing(const VARIANT& child) const;
  // The reader view of a child found: a control, the announcer, or the form.
  ui::ReaderView View(const VARIANT& child, const vcl::TControl* control) const;
  HRESULT Nothing(const VARIANT& child, BSTR* out) const;
  // Screen pixels to a window pixel: the client area is the form's client
  // size at the window's scale.
  double Scale() const;

  vcl::TForm* form_;
  const KeyboardFocus* focus_;
  HeldDown held_down_;
  HWND window_;
};

}  // namespace winview
