#pragma once

#include <string>

#include "winview/Win32.h"

// After windows.h.
#include <oleacc.h>

namespace winview {

// What every accessible object of the program shares: IUnknown, answering
// for IAccessible and the interfaces it derives from, and a count of
// references that starts at the maker's one.
class AccessibleObject : public IAccessible {
 public:
  AccessibleObject() = default;
  AccessibleObject(const AccessibleObject&) = delete;
  AccessibleObject& operator=(const AccessibleObject&) = delete;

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

 protected:
  virtual ~AccessibleObject() = default;

 private:
  ULONG references_ = 1;
};

// Text for the caller, who frees it. Nothing to say is S_FALSE and no text.
inline HRESULT AnswerText(const std::wstring& text, BSTR* out) {
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// Handing an object to another process marshals it, which needs COM on the
// window's thread: a single-threaded apartment, whose calls from outside
// arrive through the message loop the window already runs. Done once a
// thread.
void EnsureCom();

}  // namespace winview
