// Holds a file open for writing, as an editor still saving it would, until
// its standard input ends:
//   hold_open FILE
// Others may go on reading and writing it. Says "open" once it holds the
// file; ends with status 1 when it cannot open it.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: hold_open FILE\n", stderr);
    return 2;
  }
  HANDLE file = CreateFileW(argv[1], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "hold_open: cannot open the file (error %lu)\n", GetLastError());
    return 1;
  }
  std::puts("open");
  std::fflush(stdout);
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  char block[256];
  DWORD got = 0;
  while (ReadFile(input, block, sizeof block, &got, nullptr) && got > 0) {
  }
  CloseHandle(file);
  return 0;
}
