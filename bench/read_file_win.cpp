// Two floors for reading the word file under Windows (or Wine):
//
//   velmor_read_file_win FILE [TIMES]
//   velmor_read_file_win --keep FILE [TIMES]
//
// Without --keep: `cat FILE > /dev/null` as a Windows program, the bytes read
// to the end in 128 KiB blocks (GNU cat's) and dropped.
//
// With --keep: the least any program must do that keeps the words after it
// has let go of the file, as the game does: the whole file read into memory
// of its size, fresh from the system, and that memory given back. The
// memory is written once a page before the read, the cheaper way under
// Wine (whose ReadFile otherwise takes two page faults for each), and given
// back at once, as a process's end gives it back.
//
// Either is done TIMES times over (1 when not given). Wine's start costs a
// Windows program some ten times what reading the file once does, and
// varies by more than that; a run reading it many times against one reading
// it once tells what a single reading costs. A program with windows, like
// the game, so that Wine starts both the same way (a console program would
// also start a console host); it shows none. Ends with status 0 once it has
// read the file, 1 when it cannot open it or get the memory.

#include <windows.h>

#include <cwchar>
#include <vector>

namespace {

// As the game opens it.
HANDLE OpenToRead(const wchar_t* path) {
  return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// Reads the file to its end in blocks; false when it cannot be opened.
bool ReadAndDrop(const wchar_t* path, std::vector<char>& block) {
  HANDLE file = OpenToRead(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD got = 0;
  while (ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &got, nullptr) && got > 0) {
  }
  CloseHandle(file);
  return true;
}

// Reads the whole file into fresh memory, then gives the memory back.
bool ReadIntoFreshMemory(const wchar_t* path) {
  HANDLE file = OpenToRead(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  // ReadFile counts in DWORDs; the benchmark's file is far smaller.
  if (!GetFileSizeEx(file, &size) || size.QuadPart <= 0 || size.QuadPart > MAXDWORD) {
    CloseHandle(file);
    return false;
  }
  const auto bytes = static_cast<SIZE_T>(size.QuadPart);
  auto* memory = static_cast<volatile char*>(
      VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (!memory) {
    CloseHandle(file);
    return false;
  }
  for (SIZE_T at = 0; at < bytes; at += 4096) memory[at] = 0;
  DWORD got = 0;
  const BOOL read =
      ReadFile(file, const_cast<char*>(memory), static_cast<DWORD>(bytes), &got, nullptr);
  CloseHandle(file);
  VirtualFree(const_cast<char*>(memory), 0, MEM_RELEASE);
  return read && got == bytes;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return 2;
  const bool keep = count > 1 && std::wcscmp(arguments[1], L"--keep") == 0;
  const int first = keep ? 2 : 1;
  if (count < first + 1 || count > first + 2) return 2;
  const wchar_t* path = arguments[first];
  const long times = count == first + 2 ? std::wcstol(arguments[first + 1], nullptr, 10) : 1;
  std::vector<char> block(keep ? 0 : 128 * 1024);
  for (long i = 0; i < times; ++i) {
    if (!(keep ? ReadIntoFreshMemory(path) : ReadAndDrop(path, block))) return 1;
  }
  LocalFree(arguments);
  return 0;
}
