// The floor for reading the word file under Windows (or Wine): `cat FILE >
// /dev/null` as a Windows program, the bytes read to the end in 128 KiB
// blocks (GNU cat's) and dropped, TIMES times over (1 when not given):
//
//   velmor_read_file_win FILE [TIMES]
//
// Wine's start costs a Windows program some ten times what reading the file
// once does, and varies by more than that; a run reading it many times
// against one reading it once tells what a single reading costs. A program
// with windows, like the game, so that Wine starts both the same way (a
// console program would also start a console host); it shows none. Ends
// with status 0 once it has read the file, 1 when it cannot open it.

#include <windows.h>

#include <cwchar>
#include <vector>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments || count < 2 || count > 3) return 2;
  const long times = count == 3 ? std::wcstol(arguments[2], nullptr, 10) : 1;
  std::vector<char> block(128 * 1024);
  for (long i = 0; i < times; ++i) {
    HANDLE file = CreateFileW(arguments[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD got = 0;
    while (ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &got, nullptr) &&
           got > 0) {
    }
    CloseHandle(file);
  }
  LocalFree(arguments);
  return 0;
}
