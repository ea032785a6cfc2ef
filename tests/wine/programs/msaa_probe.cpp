// Reads the game's window as a screen reader does, from another process,
// through Microsoft Active Accessibility, and presses its controls:
//
//   msaa_probe list         one line per child of the window's client area:
//                           <id> TAB <role> TAB <state, hex> TAB <x> <y> <w> <h>
//                           TAB <name> TAB <value>, in UTF-8
//   msaa_probe press <id>   the child's default action; status 0 if it was done
//   msaa_probe focus        the focused child: <id> TAB <name> (id 0: the
//                           client area itself; nothing focused: no line)
//   msaa_probe windows      one line per child window (the edit boxes), as a
//                           reader that walks windows finds it:
//                           <role> TAB <name> TAB <value>
//   msaa_probe watch        listens, from outside the game's process, for the
//                           events a screen reader hears, and writes one line
//                           for each: <focus|name|alert> TAB <id> TAB <name of
//                           the object the event names>, after a line "ready"
//                           once it listens; it ends when the window goes
//
// The window is found by its title, waited for a few seconds. Any failure
// ends with status 1 and a line on stderr.

#include <windows.h>
// clang-format off
#include <ole2.h>
#include <oleacc.h>
// clang-format on
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kTitle[] =
    L"\u0422\u0430\u0440\u0432\u0438\u043B\u043E\u043D\u0430";  // Тарвилона

int Fail(const char* what, HRESULT result = S_OK) {
  if (result == S_OK) {
    std::fprintf(stderr, "msaa_probe: %s\n", what);
  } else {
    std::fprintf(stderr, "msaa_probe: %s (0x%08lX)\n", what, static_cast<unsigned long>(result));
  }
  return 1;
}

std::string Utf8(const wchar_t* text, int length) {
  if (!text || length <= 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  // One line a child, whatever a name holds.
  for (char& c : out) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

// A text property, freed; empty when there is none.
template <typename Getter>
std::string Text(Getter get) {
  BSTR text = nullptr;
  std::string out;
  if (SUCCEEDED(get(&text)) && text) out = Utf8(text, static_cast<int>(SysStringLen(text)));
  SysFreeString(text);
  return out;
}

VARIANT Child(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

long Number(IAccessible* object, const VARIANT& child, bool role) {
  VARIANT out;
  VariantInit(&out);
  const HRESULT r = role ? object->get_accRole(child, &out) : object->get_accState(child, &out);
  const long n = SUCCEEDED(r) && out.vt == VT_I4 ? out.lVal : -1;
  VariantClear(&out);
  return n;
}

int List(IAccessible* object) {
  LONG count = 0;
  if (const HRESULT r = object->get_accChildCount(&count); FAILED(r)) {
    return Fail("the window's object gives no children", r);
  }
  // The system's stand-in for a window that answers for nothing itself
  // counts only its child windows, if any.
  if (count <= 0) return Fail("the window's object has no children");
  for (long id = 1; id <= count; ++id) {
    const VARIANT child = Child(id);
    LONG x = 0, y = 0, w = 0, h = 0;
    object->accLocation(&x, &y, &w, &h, child);
    const std::string name = Text([&](BSTR* t) { return object->get_accName(child, t); });
    const std::string value = Text([&](BSTR* t) { return object->get_accValue(child, t); });
    std::printf("%ld\t%ld\t%lx\t%ld %ld %ld %ld\t%s\t%s\n", id, Number(object, child, true),
                static_cast<unsigned long>(Number(object, child, false)), static_cast<long>(x),
                static_cast<long>(y), static_cast<long>(w), static_cast<long>(h), name.c_str(),
                value.c_str());
  }
  return 0;
}

int Focus(IAccessible* object) {
  VARIANT focus;
  VariantInit(&focus);
  if (const HRESULT r = object->get_accFocus(&focus); FAILED(r)) {
    return Fail("the window's object tells no focus", r);
  }
  if (focus.vt == VT_I4) {
    const std::string name = Text([&](BSTR* t) { return object->get_accName(focus, t); });
    std::printf("%ld\t%s\n", static_cast<long>(focus.lVal), name.c_str());
  } else if (focus.vt != VT_EMPTY) {
    VariantClear(&focus);
    return Fail("the focus is told as neither a child nor nothing");
  }
  return 0;
}

BOOL CALLBACK ListWindow(HWND child, LPARAM) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(child, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object))) ||
      !object) {
    std::printf("-1\t\t\n");
    return TRUE;
  }
  const VARIANT self = Child(CHILDID_SELF);
  const std::string name = Text([&](BSTR* t) { return object->get_accName(self, t); });
  const std::string value = Text([&](BSTR* t) { return object->get_accValue(self, t); });
  std::printf("%ld\t%s\t%s\n", Number(object, self, true), name.c_str(), value.c_str());
  object->Release();
  return TRUE;
}

// The window watched.
HWND watched = nullptr;

// What one event names, read back through the object it names, as a reader
// does when it hears the event.
void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object_id, LONG child_id, DWORD,
                    DWORD) {
  if (object_id != OBJID_CLIENT) return;
  if (window != watched && !IsChild(watched, window)) return;
  const char* kind = event == EVENT_OBJECT_FOCUS        ? "focus"
                     : event == EVENT_OBJECT_NAMECHANGE ? "name"
                     : event == EVENT_SYSTEM_ALERT      ? "alert"
                                                        : nullptr;
  if (!kind) return;
  IAccessible* object = nullptr;
  VARIANT child;
  VariantInit(&child);
  std::string name;
  if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object_id),
                                          static_cast<DWORD>(child_id), &object, &child)) &&
      object) {
    name = Text([&](BSTR* t) { return object->get_accName(child, t); });
    object->Release();
  }
  VariantClear(&child);
  std::printf("%s\t%ld\t%s\n", kind, static_cast<long>(child_id), name.c_str());
  std::fflush(stdout);
}

int Watch(HWND window) {
  watched = window;
  // Every process's events, the game's picked by their window: Wine 8 tells
  // a hook limited to one process nothing.
  const DWORD flags = WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS;
  HWINEVENTHOOK alerts =
      SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, Heard, 0, 0, flags);
  HWINEVENTHOOK objects =
      SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr, Heard, 0, 0, flags);
  if (!alerts || !objects) return Fail("no event hook");
  std::printf("ready\n");
  std::fflush(stdout);
  // The events come as messages to this thread.
  while (IsWindow(window)) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 200, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  UnhookWinEvent(objects);
  UnhookWinEvent(alerts);
  return 0;
}

int Press(IAccessible* object, const wchar_t* argument) {
  wchar_t* end = nullptr;
  const long id = std::wcstol(argument, &end, 10);
  if (!end || *end != L'\0' || id < 1) return Fail("press takes a child number from 1");
  const HRESULT r = object->accDoDefaultAction(Child(id));
  if (r != S_OK) return Fail("the child was not pressed", r);
  return 0;
}

HWND FindGameWindow() {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (HWND window = FindWindowW(nullptr, kTitle)) return window;
    Sleep(100);
  }
  return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);  // \n, not \r\n, between lines
  const bool list = argc == 2 && std::wcscmp(argv[1], L"list") == 0;
  const bool press = argc == 3 && std::wcscmp(argv[1], L"press") == 0;
  const bool focus = argc == 2 && std::wcscmp(argv[1], L"focus") == 0;
  const bool watch = argc == 2 && std::wcscmp(argv[1], L"watch") == 0;
  const bool windows = argc == 2 && std::wcscmp(argv[1], L"windows") == 0;
  if (!list && !press && !focus && !watch && !windows) {
    std::fprintf(stderr, "usage: msaa_probe list | press <id> | focus | windows | watch\n");
    return 2;
  }
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return Fail("no COM");
  const HWND window = FindGameWindow();
  if (!window) return Fail("no window titled Тарвилона");
  if (watch || windows) {
    const int status = watch ? Watch(window) : (EnumChildWindows(window, ListWindow, 0), 0);
    CoUninitialize();
    return status;
  }
  IAccessible* object = nullptr;
  const HRESULT r = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                               IID_IAccessible, reinterpret_cast<void**>(&object));
  if (FAILED(r) || !object) return Fail("the window gives no accessible object", r);
  const int status = list ? List(object) : focus ? Focus(object) : Press(object, argv[2]);
  object->Release();
  std::fflush(stdout);
  CoUninitialize();
  return status;
}
