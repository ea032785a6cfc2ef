// The Windows program's stack protector (app/StackGuardWindows.cpp): its
// guard comes from the system's generator, and a smashed stack ends the
// process at once with Windows' own status for it.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "winview/Win32.h"

extern "C" void* __stack_chk_guard;

namespace {

// Guarded (-fstack-protector-strong guards every frame with an array):
// writes `count` bytes from the start of its 16-byte buffer.
__attribute__((noinline)) void FillBuffer(size_t count) {
  char buffer[16];
  volatile char* p = buffer;
  for (size_t i = 0; i < count; ++i) p[i] = 'x';
}

TEST(StackGuardTest, ComesFromTheGenerator) {
  // Neither zero nor the value it holds until the generator has answered.
  EXPECT_NE(__stack_chk_guard, nullptr);
  EXPECT_NE(reinterpret_cast<uintptr_t>(__stack_chk_guard), 0xff0a000000000000ULL);
}

TEST(StackGuardTest, AFrameWithinItsBufferReturns) {
  FillBuffer(16);
  SUCCEED();
}

TEST(StackGuardDeathTest, ASmashedFrameEndsTheProcess) {
  EXPECT_EXIT(FillBuffer(64),
              testing::ExitedWithCode(static_cast<int>(STATUS_STACK_BUFFER_OVERRUN)), "");
}

}  // namespace
