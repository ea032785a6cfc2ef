// Тарвилона: rebuild a word from its shuffled letters. The entry on Windows.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/Main.h"
#include "vcl/Application.h"
#include "vcl/Cp1251.h"
#include "winview/Win32.h"
#include "winview/WinPlatform.h"

namespace {

// The arguments as ASCII; the questions asked are, and any other character
// only has to differ from theirs. The C runtime's own split of the command
// line (the entry is wWinMain, so the wide one): CommandLineToArgvW would
// make shell32, and with it half a dozen more DLLs, load at every start.
std::vector<std::string> Arguments() {
  std::vector<std::string> arguments;
  if (!__wargv) return arguments;
  for (int i = 1; i < __argc; ++i) {
    std::string argument;
    for (const wchar_t* c = __wargv[i]; *c; ++c) {
      argument += *c < 0x80 ? static_cast<char>(*c) : '?';
    }
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

// A program with windows has no console of its own: the answer goes to the
// output it was given (a pipe, a file, Wine's terminal), or else to the
// console of the command prompt that started it. True once written whole.
bool Write(const std::string& utf8) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
  }
  DWORD mode = 0;
  if (GetConsoleMode(out, &mode)) {
    // A console shows UTF-16 whatever its code page.
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
    DWORD written = 0;
    return WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) &&
           written == wide.size();
  }
  DWORD written = 0;
  return WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) &&
         written == utf8.size();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const std::vector<std::string> arguments = Arguments();
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  if (const auto question = velmor::AskedOnTheCommandLine(views);
      question != velmor::Question::None) {
    // An answer that could not be written is a failure.
    return Write(velmor::Answer(question)) ? 0 : 1;
  }
  winview::WinPlatform platform(instance);
  vcl::Application->Initialize(platform);
  vcl::Application->SetTitle(vcl::cp1251::FromUtf8("Тарвилона"));
  vcl::Application->CreateForm(Form1);
  vcl::Application->Run();
  return 0;
}
