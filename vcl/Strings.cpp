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
  // Room first, so that a failure to get it leaves the list as it was; a
  // list of short lines never holds the side list's memory.
  lengths_.ReserveMore(1);
  if (lengths_.size() % kGroup == 0) group_starts_.ReserveMore(1);
  if (line.size() >= kLong) long_lines_.ReserveMore(1);
  text_.ReserveMore(line.size() + 1);
  char* at = text_.data() + text_.size();
  if (!line.empty()) std::memcpy(at, line.data(), line.size());
  at[line.size()] = '\n';
  text_.resize(text_.size() + line.size() + 1);
  AppendLine(line.size());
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
  lengths_.resize(0);
  group_starts_.resize(0);
  long_lines_.resize(0);
  indexed_ = 0;
}

size_t TStrings::LongLength(size_t index) const {
  return FirstLongFrom(index)->length;
}

const TStrings::LongLine* TStrings::FirstLongFrom(size_t index) const {
  const LongLine* const begin = long_lines_.data();
  return std::lower_bound(begin, begin + long_lines_.size(), index,
                          [](const LongLine& l, size_t i) { return l.line < i; });
}

size_t TStrings::Start(size_t index) const {
  const size_t group = index / kGroup;
  size_t start = group_starts_[group];
  for (size_t i = group * kGroup; i < index; ++i) {
    const uint8_t length = lengths_[i];
    start += (length != kLong ? length : LongLength(i)) + 1;
  }
  return start;
}

void TStrings::AppendLine(size_t length) {
  const size_t line = lengths_.size();
  if (line % kGroup == 0) group_starts_.push_back(static_cast<uint32_t>(indexed_));
  if (length < kLong) {
    lengths_.push_back(static_cast<uint8_t>(length));
  } else {
    long_lines_.push_back({static_cast<uint32_t>(line), static_cast<uint32_t>(length)});
    lengths_.push_back(kLong);
  }
  indexed_ += length + 1;
}

void TStrings::AppendLines(const uint32_t* ends, size_t n) {
  lengths_.ReserveMore(n);
  group_starts_.ReserveMore(n / kGroup + 1);
  size_t k = 0;
  while (k < n && lengths_.size() % kGroup != 0) {
    AppendLine(ends[k] - indexed_ - 1);
    ++k;
  }
#ifdef __SSE2__
  // Sixteen lines at a time, one group: their lengths are the differences
  // of their ends, less the LF, packed into bytes while none is long.
  // ends[k - 1] is where line k starts, indexed_ for the first. The index
  // is written through local pointers and counts: a store of bytes might
  // change any member, so the compiler would read them all again after
  // each one. The room reserved above holds every line and group start
  // that follows, so AppendLine moves neither buffer.
  const __m128i one = _mm_set1_epi32(1);
  const __m128i zero = _mm_setzero_si128();
  uint8_t* const lengths = lengths_.data();
  uint32_t* const groups = group_starts_.data();
  size_t line = lengths_.size(), group = group_starts_.size();
  for (; n - k >= kGroup; k += kGroup) {
    const uint32_t start = (ends + k)[-1];
    __m128i spans[4];
    __m128i long_bits = zero;
    for (int q = 0; q < 4; ++q) {
      const uint32_t* at = ends + k + static_cast<size_t>(4 * q);
      spans[q] = _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)),
                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(at - 1)));
      // A span of 256 or more is a line of kLong bytes or more.
      long_bits = _mm_or_si128(long_bits, _mm_srli_epi32(spans[q], 8));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(long_bits, zero)) != 0xFFFF) {
      lengths_.resize(line);
      group_starts_.resize(group);
      indexed_ = start;
      for (size_t j = k; j < k + kGroup; ++j) AppendLine(ends[j] - indexed_ - 1);
      line += kGroup;
      ++group;
      continue;
    }
    // Lengths below 255 pass both saturating packs unchanged.
    const __m128i bytes = _mm_packus_epi16(
        _mm_packs_epi32(_mm_sub_epi32(spans[0], one), _mm_sub_epi32(spans[1], one)),
        _mm_packs_epi32(_mm_sub_epi32(spans[2], one), _mm_sub_epi32(spans[3], one)));
    groups[group++] = start;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lengths + line), bytes);
    line += kGroup;
  }
  lengths_.resize(line);
  group_starts_.resize(group);
  if (k > 0) indexed_ = ends[k - 1];
#endif
  for (; k < n; ++k) AppendLine(ends[k] - indexed_ - 1);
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
// half. From `p` on, while 64 bytes are left and `out` has room for 64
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
  const size_t lines_before = lengths_.size(), groups_before = group_starts_.size(),
               long_before = long_lines_.size(), indexed_before = indexed_;
  const char* const base = text_.data();
  const char* p = base + indexed_;
  const char* const end = base + text_.size();
  size_t left = std::min(max_lines, RoomForLines());
  const auto refuse = [&] {
    lengths_.resize(lines_before);
    group_starts_.resize(groups_before);
    long_lines_.resize(long_before);
    indexed_ = indexed_before;
    return false;
  };
  // Every line takes at least one byte; while the limit cannot bind, the
  // fast scan runs without looking at it.
  if (left > static_cast<size_t>(end - p)) {
    // 64 bytes at a time: each LF among them marks where a line ends. Lines
    // are a few bytes long, so one call of memchr per line would cost more
    // than the search itself. The ends go to a few KiB that stay in the
    // cache, and from there, a group of lines at a time, into the index.
    // A guess at the count, made present at once, so that the index does
    // not grow while it is written: pages made present cost memory, and
    // the system clears each first, so the guess is made from the text.
    const size_t guess = GuessLines(p, end) + 64;
    lengths_.ReserveMore(guess);
    lengths_.Prefault(guess);
    group_starts_.ReserveMore(guess / kGroup + 1);
    group_starts_.Prefault(guess / kGroup + 1);
    constexpr size_t kEnds = 4096;
    // ends[-1] is where the first line not yet indexed starts.
    uint32_t ends_and_start[1 + kEnds + 64];
    uint32_t* const ends = ends_and_start + 1;
    ends[-1] = static_cast<uint32_t>(indexed_);
    size_t count = 0;
    const auto index = [&] {
      AppendLines(ends, count);
      ends[-1] = static_cast<uint32_t>(indexed_);
      count = 0;
    };
    while (end - p >= 64) {
      if (count > kEnds) index();
#ifdef VELMOR_HAVE_AVX2_SCAN
      if (WideScan()) {
        bool refusal = false;
        p = ScanWide(p, end, base, refused, ends, count, kEnds + 64, refusal);
        if (refusal) return refuse();
        continue;
      }
#endif
      if (refused && (Matches32(p, refused[0]) | Matches32(p, refused[1]) |
                      Matches32(p + 32, refused[0]) | Matches32(p + 32, refused[1]))) {
        return refuse();
      }
      const uint64_t lfs = Matches32(p, '\n') | uint64_t{Matches32(p + 32, '\n')} << 32;
      count += WriteStarts(ends + count, static_cast<uint32_t>(p - base) + 1, lfs);
      p += 64;
    }
    index();
  }
  if (refused && (std::memchr(p, refused[0], static_cast<size_t>(end - p)) ||
                  std::memchr(p, refused[1], static_cast<size_t>(end - p)))) {
    return refuse();
  }
  for (; left > 0 && p < end; ++p) {
    if (*p != '\n') continue;
    AppendLine(static_cast<size_t>(p - (base + indexed_)));
    --left;
  }
  EndBlock();
  if (lengths_.capacity() > lengths_.size() + lengths_.size() / 8) lengths_.ShrinkToFit();
  if (group_starts_.capacity() > group_starts_.size() + group_starts_.size() / 8) {
    group_starts_.ShrinkToFit();
  }
  return true;
}

}  // namespace vcl
