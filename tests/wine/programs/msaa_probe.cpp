// Reads the game's window as a screen reader does, from another process,
// through Microsoft Active Accessibility, and presses its controls:
//
//   msaa_probe list         one line per child of the window's client area:
//                           <id> TAB <role> TAB <state, hex> TAB <x> <y> <w> <h>
//                           TAB <name> TAB <value>, in UTF-8
//   msaa_probe press <id>   the child's default action; status 0 if it was done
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
  if (!list && !press) {
    std::fprintf(stderr, "usage: msaa_probe list | msaa_probe press <id>\n");
    return 2;
  }
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return Fail("no COM");
  const HWND window = FindGameWindow();
  if (!window) return Fail("no window titled Тарвилона");
  IAccessible* object = nullptr;
  const HRESULT r = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                               IID_IAccessible, reinterpret_cast<void**>(&object));
  if (FAILED(r) || !object) return Fail("the window gives no accessible object", r);
  const int status = list ? List(object) : Press(object, argv[2]);
  object->Release();
  std::fflush(stdout);
  CoUninitialize();
  return status;
}
