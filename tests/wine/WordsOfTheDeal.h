#pragma once

#include <string>
#include <vector>

// What a test under Wine needs to play the dealt letters: the letters as the
// probe reports them (UTF-8), and a word of the built-in list made of them.
namespace velmor::testing {

// The characters of UTF-8 text, each as its bytes.
std::vector<std::string> Characters(const std::string& text);
// A word of the built-in list made of exactly these letters, or empty.
std::string WordOf(std::vector<std::string> letters);
// The name of tile `n`, 1 to 16.
std::string Tile(int n);

}  // namespace velmor::testing
