#include "vcl/Strings.h"

#include <cstdlib>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define VELMOR_HAVE_AVX2_SCAN 1
#endif
#include <stdexcept>

namespace vcl {

void TStrings::Add(std::string_view line) {
  if (line.size() + 1 > RoomForText() || RoomForLines() == 0) {
    throw std::length_error("line list is full");
  }
  starts_.ReserveMore(1);
  text_.ReserveMore(line.size() + 1);
  char* at = text_.data() + text_.size();
  if (!line.empty()) std::memcpy(at, line.data(), line.size());
  at[line.size()] = '\n';
  text_.resize(text_.size() + line.size() + 1);
  starts_.push_back(static_cast<uint32_t>(text_.size()));
}

void TStrings::AddText(std::string_view text) {
  if (text.empty()) return;
  const bool unended = text.back() != '\n';
  char* block = AppendBlock(text.size() + unended);
  std::memcpy(block, text.data(), text.size());
  if (unended) block[text.size()] = '\n';
  AddLinesOfBlock(RoomForLines());
}

void TStrings::Clear() {
  text_.resize(0);
  starts_.resize(1);
}

char* TStrings::AppendBlock(size_t size) {
  if (size > RoomForText()) throw std::length_error("line list is full");
  text_.ReserveMore(size);
  text_.Prefault(size);
  char* block = text_.data() + text_.size();
  text_.resize(text_.size() + size);
  return block;
}

namespace {

// The bytes equal to `c` among the 32 at `p`, one bit each, lowest first.
inline uint32_t Matches32(const char* p, char c) {
#ifdef __SSE2__
  const __m128i wanted = _mm_set1_epi8(c);
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, wanted))) |
         static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, wanted))) << 16;
#else
  uint32_t mask = 0;
  for (int i = 0; i < 32; ++i) mask |= static_cast<uint32_t>(p[i] == c) << i;
  return mask;
#endif
}

#ifdef VELMOR_HAVE_AVX2_SCAN
// AddLines' scan on a processor with AVX2, chosen when the program runs
// (the baseline the program is built for has only SSE2): 32 bytes a load
// and a compare each, where SSE2 takes two. From `p` on, while 32 bytes
// are left and the index has room for 32 more lines, writes where each
// line after an LF starts; stops at the first 32 bytes holding a refused
// byte, setting `refusal`. Returns where it stopped.
__attribute__((target("avx2"))) const char* ScanWide(const char* p, const char* end,
                                                     const char* base, const char* refused,
                                                     uint32_t* out, size_t& count, size_t room,
                                                     bool& refusal) {
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i first = _mm256_set1_epi8(refused ? refused[0] : '\n');
  const __m256i second = _mm256_set1_epi8(refused ? refused[1] : '\n');
  for (; end - p >= 32 && room - count >= 32; p += 32) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    if (refused && _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, first),
                                                        _mm256_cmpeq_epi8(bytes, second)))) {
      refusal = true;
      return p;
    }
    auto lfs = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, lf)));
    const auto at = static_cast<uint32_t>(p - base) + 1;
    while (lfs) {
      out[count++] = at + static_cast<uint32_t>(__builtin_ctz(lfs));
      lfs &= lfs - 1;
    }
  }
  return p;
}

// Whether ScanWide runs: on a processor (and system) with AVX2, unless
// VELMOR_PLAIN_SCAN is set, which the tests and the fuzz harnesses set to
// cover the plain path on such a processor too.
bool WideScan() {
  static const bool wide = __builtin_cpu_supports("avx2") && !std::getenv("VELMOR_PLAIN_SCAN");
  return wide;
}
#endif

}  // namespace

void TStrings::AddLinesOfBlock(size_t max_lines) {
  AddLines(max_lines, nullptr);
}

bool TStrings::AddLinesOfBlockWithout(char refused, char also_refused, size_t max_lines) {
  const char refusals[2] = {refused, also_refused};
  return AddLines(max_lines, refusals);
}

bool TStrings::AddLines(size_t max_lines, const char* refused) {
  const size_t lines_before = starts_.size();
  const char* const base = text_.data();
  const char* p = base + starts_.back();
  const char* const end = base + text_.size();
  size_t left = std::min(max_lines, RoomForLines());
  const auto refuse = [&] {
    starts_.resize(lines_before);
    return false;
  };
  // Every line takes at least one byte; while the limit cannot bind, the
  // fast scan runs without looking at it.
  if (left > static_cast<size_t>(end - p)) {
    // 32 bytes at a time: each LF among them marks where a line starts.
    // Lines are a few bytes long, so one call of memchr per line would cost
    // more than the search itself. The index is written in place, with room
    // checked once for each 32 bytes.
    // A guess at the count, from lines of eight bytes (a word and its LF),
    // made present at once; the index grows by such a guess for the rest if
    // it is short, and is trimmed at the end. Pages reserved and never
    // written cost no memory.
    const auto guess = [&] { return static_cast<size_t>(end - p) / 8 + 32; };
    starts_.ReserveMore(guess());
    starts_.Prefault(guess());
    size_t count = starts_.size();
    uint32_t* out = starts_.data();
    size_t room = starts_.capacity();
    for (; end - p >= 32; p += 32) {
#ifdef VELMOR_HAVE_AVX2_SCAN
      if (WideScan() && room - count >= 32) {
        bool refusal = false;
        p = ScanWide(p, end, base, refused, out, count, room, refusal);
        if (refusal) return refuse();
        if (end - p < 32) break;
      }
#endif
      if (refused && (Matches32(p, refused[0]) | Matches32(p, refused[1]))) return refuse();
      if (room - count < 32) {
        starts_.resize(count);
        starts_.ReserveMore(guess());
        starts_.Prefault(guess());
        out = starts_.data();
        room = starts_.capacity();
      }
      uint32_t lfs = Matches32(p, '\n');
      const auto at = static_cast<uint32_t>(p - base) + 1;
      while (lfs) {
        out[count++] = at + static_cast<uint32_t>(__builtin_ctz(lfs));
        lfs &= lfs - 1;
      }
    }
    starts_.resize(count);
  }
  if (refused && (std::memchr(p, refused[0], static_cast<size_t>(end - p)) ||
                  std::memchr(p, refused[1], static_cast<size_t>(end - p)))) {
    return refuse();
  }
  for (; left > 0 && p < end; ++p) {
    if (*p != '\n') continue;
    starts_.push_back(static_cast<uint32_t>(p + 1 - base));
    --left;
  }
  EndBlock();
  if (starts_.capacity() > starts_.size() + starts_.size() / 8) starts_.ShrinkToFit();
  return true;
}

}  // namespace vcl
