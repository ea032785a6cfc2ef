// Turns a UTF-8 text file into Windows-1251 with the program's own
// conversion, so that the program holds its built-in word list in the code
// page it reads it in. Run by the build.
// Usage: velmor_to_cp1251 INPUT.utf8 OUTPUT

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "vcl/Cp1251.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s INPUT OUTPUT\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && in.fail()) return 1;
  const std::string bytes = vcl::cp1251::FromUtf8(utf8);
  if (vcl::cp1251::ToUtf8(bytes) != utf8) {
    std::fprintf(stderr, "%s: not clean UTF-8 of characters Windows-1251 holds\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << bytes;
  return out.good() ? 0 : 1;
}
