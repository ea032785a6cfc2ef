// The game's main form on the Win32 platform, run as a host that owns the
// event loop would: Start shows the form and returns, and this program's
// own loop then hands it its messages. Says
//   shown VISIBLE            once Start has returned (1: the window is shown)
// then waits, without handling a message, until its standard input ends;
// then queues Page Down and a close request and says
//   queued PAGE CLOSED       before its loop has handed them over
//   handled PAGE CLOSED      after (the pager's page, whether the form closed)
// Ends with status 1 when the form could not be shown.
#include <cstdio>

#include "app/Main.h"
#include "vcl/Application.h"
#include "vcl/Cp1251.h"
#include "winview/Win32.h"
#include "winview/WinPlatform.h"

namespace {

void Say(const char* what) {
  std::printf("%s %d %d\n", what, Form1->Tag, Form1->Closed() ? 1 : 0);
  std::fflush(stdout);
}

}  // namespace

int wmain() {
  winview::WinPlatform platform(GetModuleHandleW(nullptr));
  vcl::Application->Initialize(platform);
  vcl::Application->SetTitle(vcl::cp1251::FromUtf8("Тарвилона"));
  vcl::Application->CreateForm(Form1);
  if (!vcl::Application->Start()) return 1;
  const HWND window = platform.MainWindow();
  std::printf("shown %d\n", window && IsWindowVisible(window) ? 1 : 0);
  std::fflush(stdout);

  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  char block[256];
  DWORD got = 0;
  while (ReadFile(input, block, sizeof block, &got, nullptr) && got > 0) {
  }

  PostMessageW(window, WM_KEYDOWN, VK_NEXT, 1);
  PostMessageW(window, WM_CLOSE, 0, 0);
  Say("queued");
  MSG message{};
  while (!Form1->Closed() && GetMessageW(&message, nullptr, 0, 0) > 0) platform.Dispatch(message);
  Say("handled");
  return 0;
}
