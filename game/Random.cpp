/*
 * Turns the UTC time of day into a seed, and the engine's 32-bit draws into unbiased integers
 * below a bound.
 */
#include "game/Random.h"

#include <chrono>

namespace velmor {

uint32_t MillisecondsSinceMidnightUtc() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto since_midnight = now - floor<days>(now);
  return static_cast<uint32_t>(duration_cast<milliseconds>(since_midnight).count());
}

int Random::Below(int n) {
  // Rejection keeps every value equally likely.
  const uint64_t range = static_cast<uint64_t>(n);
  // For n = 10 the limit is 4294967290, so the six highest draws are repeated.
  const uint64_t limit = (uint64_t{1} << 32) - (uint64_t{1} << 32) % range;
  uint64_t x;
  do {
    x = engine_();
  } while (x >= limit);
  return static_cast<int>(x % range);
}

}  // namespace velmor
