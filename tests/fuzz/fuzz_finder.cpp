// The anagram finder against the plain counting method. The input's first
// line is the letters; every further line an entry of the list.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/Anagrams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const size_t first = rest.find('\n');
  const std::string_view letters = rest.substr(0, first);
  rest.remove_prefix(first == std::string_view::npos ? rest.size() : first + 1);
  vcl::TStrings list;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    list.Add(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  if (velmor::Anagrams(list, letters) != velmor::AnagramsByCounting(list, letters)) abort();
  return 0;
}
