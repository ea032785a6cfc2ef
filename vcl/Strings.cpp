#include "vcl/Strings.h"

#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define VELMOR_HAVE_AVX2_SCAN 1
#endif
#include <stdexcept>

#include "vcl/Vectors.h"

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

// Writes where the line after each LF of a 64-byte step starts (bit i of
// `lfs`: an LF at `at - 1 + i`) and returns how many it wrote. Eight are
// written whether or not the step holds eight LFs, and the count moves on
// by how many it holds: a loop that stopped at the last LF would guess
// wrong about once a step, as the number of LFs in 64 bytes of words
// varies. So `out` needs room for 64. Past the last LF, the starts written
// are of no line, in room that the next step writes over or the index never
// counts.
inline size_t WriteStarts(uint32_t* out, uint32_t at, uint64_t lfs) {
  const auto lines = static_cast<size_t>(__builtin_popcountll(lfs));
  // The top bit keeps the count of trailing zeros defined once the LFs are
  // used up (and a branch out of the compiler's code for that case): it
  // changes no count while a lower LF is left.
  constexpr uint64_t kTop = uint64_t{1} << 63;
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) {
    out[i] = at + static_cast<uint32_t>(__builtin_ctzll(lfs | kTop));
    lfs &= lfs - 1;
  }
  for (out += 8; lfs; ++out) {  // more than eight lines in 64 bytes: rare
    *out = at + static_cast<uint32_t>(__builtin_ctzll(lfs));
    lfs &= lfs - 1;
  }
  return lines;
}

#ifdef VELMOR_HAVE_AVX2_SCAN
// AddLines' scan on a processor with AVX2 (and the bit instructions that
// came with it), chosen when the program runs: the baseline the program is
// built for has only SSE2. 64 bytes a step, a load and a compare for each
// half. From `p` on, while 64 bytes are left and the index has room for 64
// more lines, writes where each line after an LF starts; stops at the first
// 64 bytes holding a refused byte, setting `refusal`. Returns where it
// stopped.
__attribute__((target("avx2,bmi,popcnt"))) const char* ScanWide(const char* p, const char* end,
                                                                const char* base,
                                                                const char* refused, uint32_t* out,
                                                                size_t& count, size_t room,
                                                                bool& refusal) {
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i first = _mm256_set1_epi8(refused ? refused[0] : '\n');
  const __m256i second = _mm256_set1_epi8(refused ? refused[1] : '\n');
  for (; end - p >= 64 && room - count >= 64; p += 64) {
    // The bytes were just read in, past what the caches still hold.
    _mm_prefetch(p + 4096, _MM_HINT_T0);
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    if (refused) {
      const __m256i hits = _mm256_or_si256(
          _mm256_or_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(a, second)),
          _mm256_or_si256(_mm256_cmpeq_epi8(b, first), _mm256_cmpeq_epi8(b, second)));
      if (!_mm256_testz_si256(hits, hits)) {
        refusal = true;
        return p;
      }
    }
    const uint64_t lfs =
        static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, lf))) |
        uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, lf)))} << 32;
    // WriteStarts, with the processor's own count of trailing zeros, which
    // is 64 once the LFs are used up.
    const auto at = static_cast<uint32_t>(p - base) + 1;
    uint64_t left = lfs;
    uint32_t* o = out + count;
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i) {
      o[i] = at + static_cast<uint32_t>(_tzcnt_u64(left));
      left = _blsr_u64(left);
    }
    for (o += 8; left; ++o) {
      *o = at + static_cast<uint32_t>(_tzcnt_u64(left));
      left = _blsr_u64(left);
    }
    count += static_cast<size_t>(_mm_popcnt_u64(lfs));
  }
  return p;
}

// Whether ScanWide runs (see vcl/Vectors.h).
bool WideScan() {
  return VectorsInUse() == Vectors::kAvx2;
}
#endif

// How many lines the bytes hold, judged by the LFs in eight pieces of 4 KiB
// spread over them (counting all of them would cost as much as the scan);
// at least one for every 64 bytes, so that a file of long lines, whose
// pieces may hold no LF, grows its index in few steps.
size_t GuessLines(const char* p, const char* end) {
  constexpr size_t kPiece = 4096, kPieces = 8;
  const auto bytes = static_cast<size_t>(end - p);
  if (bytes <= kPiece * kPieces) return bytes / 8;
  size_t lfs = 0;
  for (size_t i = 0; i < kPieces; ++i) {
    const char* piece = p + (bytes - kPiece) / (kPieces - 1) * i;
    lfs += static_cast<size_t>(std::count(piece, piece + kPiece, '\n'));
  }
  const size_t sampled = kPiece * kPieces;
  // A 64th more than the pieces say, for the spread between them.
  const double lines = static_cast<double>(bytes) * static_cast<double>(lfs) / sampled;
  return std::max(static_cast<size_t>(lines + lines / 64), bytes / 64);
}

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
    // 64 bytes at a time: each LF among them marks where a line starts.
    // Lines are a few bytes long, so one call of memchr per line would cost
    // more than the search itself. The index is written in place, with room
    // checked once for each 64 bytes.
    // A guess at the count, made present at once; the index grows by such a
    // guess for the rest if it is short, and is trimmed at the end. Pages
    // reserved and never written cost no memory, but pages made present do,
    // and the system clears each first: a guess from lines of eight bytes
    // would clear a fifth more than a file of common words needs.
    const auto guess = [&] { return GuessLines(p, end) + 64; };
    starts_.ReserveMore(guess());
    starts_.Prefault(guess());
    size_t count = starts_.size();
    uint32_t* out = starts_.data();
    size_t room = starts_.capacity();
    for (; end - p >= 64; p += 64) {
#ifdef VELMOR_HAVE_AVX2_SCAN
      if (WideScan() && room - count >= 64) {
        bool refusal = false;
        p = ScanWide(p, end, base, refused, out, count, room, refusal);
        if (refusal) return refuse();
        if (end - p < 64) break;
      }
#endif
      if (refused && (Matches32(p, refused[0]) | Matches32(p, refused[1]) |
                      Matches32(p + 32, refused[0]) | Matches32(p + 32, refused[1]))) {
        return refuse();
      }
      if (room - count < 64) {
        starts_.resize(count);
        starts_.ReserveMore(guess());
        starts_.Prefault(guess());
        out = starts_.data();
        room = starts_.capacity();
      }
      const uint64_t lfs = Matches32(p, '\n') | uint64_t{Matches32(p + 32, '\n')} << 32;
      count += WriteStarts(out + count, static_cast<uint32_t>(p - base) + 1, lfs);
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
