#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace velmor {

// The system time of day (UTC) in milliseconds since midnight.
uint32_t MillisecondsSinceMidnightUtc();

// The runtime's generator: re-seeded from a clock, drawing uniform integers.
// The clock is a constructor argument so that a test can choose the deal; the
// program always passes the real one.
class Random {
 public:
  using Clock = std::function<uint32_t()>;

  explicit Random(Clock clock = MillisecondsSinceMidnightUtc) : clock_(std::move(clock)) {}

  void Randomize() { engine_.seed(clock_()); }
  // Uniform over 0 .. n - 1; n must be positive.
  int Below(int n);

 private:
  Clock clock_;
  // mt19937's output is fixed by the C++ standard, and Below does its own
  // reduction, so a seed gives the same deal with every standard library.
  std::mt19937 engine_;
};

}  // namespace velmor
