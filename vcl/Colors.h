/*
 * Names four colours as 0xRRGGBB constants and looks them up by exact, case-sensitive name; any
 * other name gives nullopt, which leaves the choice of a fallback to the caller.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vcl {

using TColor = uint32_t;  // 0xRRGGBB

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clNavy = 0x000080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clWhite = 0xFFFFFF;

// The colour a description names, e.g. "clNavy".
inline std::optional<TColor> ColorByName(std::string_view name) {
  if (name == "clBlack") return clBlack;
  if (name == "clNavy") return clNavy;
  if (name == "clSilver") return clSilver;
  if (name == "clWhite") return clWhite;
  return std::nullopt;
}

}  // namespace vcl
