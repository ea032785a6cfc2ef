#include "winview/Accessible.h"

// After windows.h, which winview/Accessible.h brings.
#include <ole2.h>
#include <oleacc.h>

#include <algorithm>
#include <map>

#include "winview/FormAccessible.h"

namespace winview {
namespace {

// Each window's object, made on its first request; the map holds a
// reference until the window goes.
std::map<HWND, FormAccessible*>& Objects() {
  static std::map<HWND, FormAccessible*> objects;
  return objects;
}

}  // namespace

void EnsureCom() {
  static thread_local bool done = false;
  if (done) return;
  // S_FALSE (already so) and RPC_E_CHANGED_MODE (the thread chose another
  // apartment) both leave COM usable on this thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  done = true;
}

LRESULT AnswerGetObject(vcl::TForm& form, const KeyboardFocus& focus,
                        const std::function<bool(const vcl::TControl&)>& held_down, HWND window,
                        WPARAM wparam, LPARAM lparam) {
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
  if (it == objects.end()) {
    it = objects.emplace(window, new FormAccessible(form, focus, held_down, window)).first;
  }
  const LRESULT result = LresultFromObject(IID_IAccessible, wparam, it->second);
  // Failing that, the system's standard object answers.
  return result < 0 ? 0 : result;
}

void ForgetAccessible(HWND window) {
  ForgetAnnouncements(window);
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

}  // namespace winview
