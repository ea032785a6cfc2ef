#pragma once

#include <cstdint>

namespace vcl {

// A window message, as the platform hands it to a form's handler.
struct TMessage {
  unsigned Msg = 0;
  int64_t LParam = 0;
  int64_t Result = 0;
};

// Asks which part of the window lies under the mouse; the position is in
// screen coordinates, x and y as signed 16-bit halves of LParam.
inline constexpr unsigned WM_NCHITTEST = 0x84;

// Answers to WM_NCHITTEST.
inline constexpr int64_t HTNOWHERE = 0;
inline constexpr int64_t HTCLIENT = 1;
inline constexpr int64_t HTCAPTION = 2;

inline constexpr int64_t MakeLParam(int x, int y) {
  return static_cast<int64_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                              static_cast<uint16_t>(x));
}
inline constexpr int XFromLParam(int64_t lparam) {
  return static_cast<int16_t>(static_cast<uint16_t>(lparam & 0xFFFF));
}
inline constexpr int YFromLParam(int64_t lparam) {
  return static_cast<int16_t>(static_cast<uint16_t>((lparam >> 16) & 0xFFFF));
}

}  // namespace vcl
