#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace velmor::testing {

// Whether a test that cannot have what it needs (a display, XTEST, Xvfb)
// fails instead of being skipped: where the environment says it must be
// there, VELMOR_REQUIRE_DISPLAY=1, as tools/test.sh sets. A test suite that
// skips unseen in CI tests nothing.
inline bool MissingIsFailure() {
  const char* required = std::getenv("VELMOR_REQUIRE_DISPLAY");
  return required && std::strcmp(required, "1") == 0;
}

}  // namespace velmor::testing

// Used as GTEST_SKIP() is, with a message streamed after it: skips the test,
// or fails it under VELMOR_REQUIRE_DISPLAY=1.
#define VELMOR_MISSING()                                                                          \
  return GTEST_MESSAGE_(                                                                          \
      ::velmor::testing::MissingIsFailure() ? "Missing, and VELMOR_REQUIRE_DISPLAY=1 requires it" \
                                            : "",                                                 \
      ::velmor::testing::MissingIsFailure() ? ::testing::TestPartResult::kFatalFailure            \
                                            : ::testing::TestPartResult::kSkip)
