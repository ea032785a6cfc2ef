/*
 * Settles once, at the first call, which vector paths the program takes: the widest the processor
 * offers, which VELMOR_VECTORS may lower; a later change of the variable goes unseen.
 */
#include "vcl/Vectors.h"

#include <cstdlib>
#include <cstring>

namespace vcl {
namespace {

Vectors ProcessorVectors() {
#if defined(__EMSCRIPTEN__) && defined(__SSSE3__)
  return Vectors::kSsse3;
#elif defined(__x86_64__) || defined(__i386__)
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
      __builtin_cpu_supports("popcnt")) {
    return Vectors::kAvx2;
  }
  return __builtin_cpu_supports("ssse3") ? Vectors::kSsse3 : Vectors::kBaseline;
#else
  return Vectors::kBaseline;
#endif
}

Vectors Chosen() {
  const Vectors processor = ProcessorVectors();
  const char* const cap = std::getenv("VELMOR_VECTORS");
  if (!cap) return processor;
  const Vectors asked = std::strcmp(cap, "sse2") == 0    ? Vectors::kBaseline
                        : std::strcmp(cap, "ssse3") == 0 ? Vectors::kSsse3
                                                         : processor;
  // The enumerators' order is the ranking, so asking for ssse3 on a baseline processor still gives
  // baseline.
  return asked < processor ? asked : processor;
}

}  // namespace

Vectors VectorsInUse() {
  static const Vectors chosen = Chosen();
  return chosen;
}

}  // namespace vcl
