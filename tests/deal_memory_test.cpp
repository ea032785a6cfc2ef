// What dealing costs in memory: only the sixteen characters it deals are
// taken from the drawn entry, however long the entry is. This program
// replaces the global operator new to see the largest block asked for.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/proc.h"
#include "tests/support/TestSupport.h"

namespace {
std::atomic<bool> watching{false};
std::atomic<size_t> largest{0};
}  // namespace

// These are the replacements themselves: new takes from malloc, so delete
// gives back to free, which GCC cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
  if (watching && size > largest) largest = size;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}

namespace velmor::testing {
namespace {

TEST(DealMemory, ALongEntryIsNotCopiedWhole) {
  const auto form = MakeForm();
  const vcl::AnsiString entry(1 << 20, 'k');
  SetWordList(*form, {entry});
  Random random([] { return 5u; });
  largest = 0;
  watching = true;
  NewGame(*form, random);
  watching = false;
  EXPECT_EQ(DealtLetters(*form), vcl::AnsiString(16, 'K'));
  EXPECT_LT(largest, 4096u) << "a block of " << largest << " bytes for a deal";
}

}  // namespace
}  // namespace velmor::testing
