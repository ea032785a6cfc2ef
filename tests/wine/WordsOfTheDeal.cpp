/*
 * Splits UTF-8 text into characters and finds the first word in the list that uses exactly the
 * given letters, by comparing the two as sorted lists.
 */
#include "tests/wine/WordsOfTheDeal.h"

#include <algorithm>
#include <fstream>

namespace velmor::testing {

std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> characters;
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    // Bytes of the form 10xxxxxx continue a character, so D0 90 stays together as one entry.
    while (i + length < text.size() &&
           (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
      ++length;
    }
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

std::string WordOf(std::vector<std::string> letters) {
  // Sorting drops the order but keeps repeats, so a letter dealt twice must occur twice.
  std::sort(letters.begin(), letters.end());
  std::ifstream list(VELMOR_SOURCE_DIR "/resources/words.txt");
  std::string word;
  while (std::getline(list, word)) {
    if (!word.empty() && word.back() == '\r') word.pop_back();
    auto characters = Characters(word);
    std::sort(characters.begin(), characters.end());
    if (characters == letters) return word;
  }
  return {};
}

std::string Tile(int n) {
  return "SpeedButton" + std::to_string(n);
}

}  // namespace velmor::testing
