#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/wine/ParitySides.h"

// How the parity test compares the two windows after a step, whatever each
// deals.
namespace velmor::testing {

// The tiles a window's word is spelled from, in the order they were
// pressed, followed from step to step: what its word must read.
struct Spelling {
  std::vector<std::string> dealt;
  std::vector<int> pressed;

  // Takes what the window shows after a step.
  void Follow(const Seen& seen);
  // What the pressed tiles spell, in order.
  std::string Word() const;
};

// The parts, with the separator between them.
std::string Join(const std::vector<std::string>& parts, const std::string& separator);

// An announcement with what the window's own deal spells named instead:
// its letters, the letters left, the word so far, a letter pressed or taken
// back.
std::string Canonical(std::string text, const Seen& seen);

// Where the two windows, and each window and its own deal, disagree.
// A word spelled in one step is as many presses as it has letters: `spelled`
// says so, and then a press's announcement repeated counts once.
std::vector<std::string> Differences(const Seen& wine, const Seen& linux, const Spelling& ws,
                                     const Spelling& ls, bool spelled);

// Writes pixels (0xRRGGBB) of the window as a PPM picture, for a person to
// look at when the windows part.
void WritePicture(const std::string& path, const std::vector<uint32_t>& pixels);

}  // namespace velmor::testing
