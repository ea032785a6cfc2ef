/*
 * Answers a request for an edit box's accessible object with the system's own object under another
 * name. AnswerEditGetObject has the system make its object, wraps it in a NamedAccessible and
 * hands the wrapper to the asking process. The wrapper answers for the name of the box itself and
 * passes the other IAccessible calls to the object inside. Each request makes a new wrapper, and
 * nothing here keeps it: it lives as long as someone holds a reference.
 */
#include "winview/EditAccessible.h"

#include <string>
#include <utility>

#include "ui/ControlNames.h"
#include "winview/AccessibleObject.h"
#include "winview/WinText.h"

namespace winview {
namespace {

// The system's object for an edit box's window, with the name of the label
// in front of it: the system would look for a static window before the box,
// and the labels are drawn, not windows. Everything else is the system's.
class NamedAccessible final : public AccessibleObject {
 public:
  // Takes over the caller's reference to `inner`, with no AddRef of its own; `inner` must not be
  // null, since the calls below go through it unchecked. The name is fixed here, so a wrapper
  // already handed out keeps the one it was made with.
  NamedAccessible(IAccessible* inner, std::wstring name) : inner_(inner), name_(std::move(name)) {}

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
    // lVal means something only when vt is VT_I4, so the type is tested first. With an empty name
    // the system's answer stands, where AnswerText would give S_FALSE and no text.
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF && !name_.empty()) {
      // AnswerText writes through the pointer without a test of its own.
      if (!name) return E_POINTER;
      return AnswerText(name_, name);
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
  // Goes to the system's object and leaves name_ alone, so get_accName still answers with name_
  // unless that is empty.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT c, BSTR n) override {
    return inner_->put_accName(c, n);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT c, BSTR v) override {
    return inner_->put_accValue(c, v);
  }

 private:
  // Gives back the reference the constructor took. Being private, it leaves the base's Release as
  // the way to end the object.
  ~NamedAccessible() override { inner_->Release(); }

  IAccessible* inner_;
  std::wstring name_;
};

}  // namespace

LRESULT AnswerEditGetObject(const vcl::TControl& record, HWND box, WPARAM wparam, LPARAM lparam) {
  // OBJID_CLIENT is -4: an LPARAM of 0xFFFFFFFC and one of 0xFFFFFFFFFFFFFFFC both cut down to it.
  if (static_cast<LONG>(static_cast<DWORD>(lparam)) != OBJID_CLIENT) return 0;
  EnsureCom();
  IAccessible* system = nullptr;
  // Both the result and the pointer are tested, as the wrapper needs a real object.
  if (FAILED(CreateStdAccessibleObject(box, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(&system))) ||
      !system) {
    return 0;
  }
  // From here the wrapper owns `system`, so there is no Release of it in this function.
  auto* named = new NamedAccessible(system, ToWide(ui::ControlName(record)));
  const LRESULT result = LresultFromObject(IID_IAccessible, wparam, named);
  // Drops the maker's reference; the ones LresultFromObject took keep the wrapper for the asking
  // process. If that call failed, the count goes from 1 to 0 here, and the wrapper and the
  // system's object both go. `named` must not be used after this.
  named->Release();
  // A failure comes back as a negative HRESULT, which must not pass for an answer.
  return result < 0 ? 0 : result;
}

}  // namespace winview
