// Tells the game's window that it is now on a monitor of another resolution,
// as Windows does when the window is moved to one (Wine has one resolution
// for every monitor, and never does):
//   dpi_changed DPI LEFT TOP WIDTH HEIGHT
// sends the window of class "Velmor" WM_DPICHANGED with DPI and the
// suggested rectangle. The rectangle is written into the game's own memory,
// where the message's pointer must point. Says "sent" once the window has
// handled the message; ends with status 1 when there is no window.
#include <windows.h>

#include <cstdio>
#include <cwchar>

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

int wmain(int argc, wchar_t** argv) {
  if (argc != 6) {
    std::fputs("usage: dpi_changed DPI LEFT TOP WIDTH HEIGHT\n", stderr);
    return 2;
  }
  long values[5];
  for (int i = 0; i < 5; ++i) values[i] = std::wcstol(argv[i + 1], nullptr, 10);
  const HWND window = FindWindowW(L"Velmor", nullptr);
  if (!window) {
    std::fputs("dpi_changed: no window of class Velmor\n", stderr);
    return 1;
  }
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process_id);
  if (!process) {
    std::fprintf(stderr, "dpi_changed: cannot open the game (error %lu)\n", GetLastError());
    return 1;
  }
  const RECT suggested{values[1], values[2], values[1] + values[3], values[2] + values[4]};
  void* remote =
      VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!remote || !WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr)) {
    std::fprintf(stderr, "dpi_changed: cannot write the rectangle (error %lu)\n", GetLastError());
    return 1;
  }
  const WORD dpi = static_cast<WORD>(values[0]);
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                           reinterpret_cast<LPARAM>(remote), SMTO_NORMAL, 10000, &result)) {
    std::fprintf(stderr, "dpi_changed: the message was not handled (error %lu)\n", GetLastError());
    return 1;
  }
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  std::puts("sent");
  std::fflush(stdout);
  return 0;
}
