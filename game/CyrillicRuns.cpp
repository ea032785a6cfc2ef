// UTF-8 Russian text into Windows-1251 many bytes a step. The careful path,
// which knows every character and the line rules, is game/ExtraFile.cpp's.

#include "game/CyrillicRuns.h"

#include <array>
#include <cstdint>

#include "vcl/Vectors.h"

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define VELMOR_HAVE_SSSE3_PATH 1
#define VELMOR_HAVE_AVX2_PATH 1
// Chosen at run time, where the processor has them.
#define VELMOR_SSSE3 __attribute__((target("ssse3")))
#define VELMOR_AVX2 __attribute__((target("avx2")))
#elif defined(__EMSCRIPTEN__) && defined(__SSSE3__)
// A browser's vectors: built for them, as every browser that runs the page
// has them (emscripten's SSSE3 intrinsics are WebAssembly's own).
#include <tmmintrin.h>
#define VELMOR_HAVE_SSSE3_PATH 1
#define VELMOR_SSSE3
#endif

namespace velmor {
namespace {

constexpr char kEndOfFile = 0x1A;

#ifdef VELMOR_HAVE_SSSE3_PATH
// How far ahead of the wide steps the bytes are asked for.
constexpr size_t kPrefetchAhead = 4096;

// For each mask of eight bytes: the positions of its set bits, in order, as
// a byte shuffle that gathers those bytes at the front; then their count.
struct Gather {
  std::array<uint8_t, 8> shuffle;
  int count;
};
constexpr std::array<Gather, 256> kGather = [] {
  std::array<Gather, 256> table{};
  for (unsigned mask = 0; mask < 256; ++mask) {
    int n = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
      if (mask & (1u << bit)) table[mask].shuffle[n++] = static_cast<uint8_t>(bit);
    }
    table[mask].count = n;
    while (n < 8) table[mask].shuffle[n++] = 0x80;
  }
  return table;
}();

// Bytes 0xC0..0xFF stand for U+0410..U+044F in order: in UTF-8 those are
// D0 90..D0 BF and D1 80..D1 8F, so the byte is the second one plus 0x30
// after D0 and plus 0x70 after D1.
static_assert(0x0410 == (((0xD0 & 0x1F) << 6) | (0x90 & 0x3F)));
static_assert(0x044F == (((0xD1 & 0x1F) << 6) | (0x8F & 0x3F)));

// Converts 16 bytes at a time while they are ASCII other than Ctrl+Z (CRs
// are dropped) and Russian letters but Ё and ё: nearly all of a
// word file. Stops at the first 16 that are not, for the careful path. A
// letter whose first byte ends the 16 is finished in the next: each step is
// 16 bytes, so that the next loads never wait for this one's result.
VELMOR_SSSE3 void ConvertCyrillicRun16(Cursor& at, const char* end) {
  const __m128i d0 = _mm_set1_epi8(static_cast<char>(0xD0)),
                d1 = _mm_set1_epi8(static_cast<char>(0xD1)), below_c0 = _mm_set1_epi8(-64),
                cr = _mm_set1_epi8('\r'), eof = _mm_set1_epi8(kEndOfFile),
                after_d0 = _mm_set1_epi8(0x30), after_d1_more = _mm_set1_epi8(0x40),
                minus_65 = _mm_set1_epi8(-65), zero = _mm_setzero_si128();
  const auto mask = [](__m128i v) { return static_cast<uint32_t>(_mm_movemask_epi8(v)); };
  const auto shuffle = [](const Gather& g) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(g.shuffle.data()));
  };
  char* in = at.in;
  char* out = at.out;
  char last = at.last_in;
  uint32_t carried = 0;       // the last 16 ended with a first byte
  __m128i carried_d1 = zero;  // byte 0: it was D1
  // The next 16 are loaded before this step's stores (which never reach
  // them), so that the load need not wait to learn where those go.
  __m128i next = end - in >= 16 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(in)) : zero;
  for (; end - in >= 16; in += 16) {
    // The bytes were just read into memory that the cache no longer holds,
    // and the processor would not fetch them soon enough.
    _mm_prefetch(in + kPrefetchAhead, _MM_HINT_T0);
    const __m128i x = next;
    if (end - in >= 32) next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
    const __m128i is_d0 = _mm_cmpeq_epi8(x, d0), is_d1 = _mm_cmpeq_epi8(x, d1);
    const __m128i after_is_d1 = _mm_or_si128(_mm_slli_si128(is_d1, 1), carried_d1);
    const __m128i trailing = _mm_cmplt_epi8(x, below_c0);
    const __m128i letter =
        _mm_add_epi8(x, _mm_or_si128(after_d0, _mm_and_si128(after_is_d1, after_d1_more)));
    // The letter lies in 0xC0..0xFF: -64..-1 as a signed byte.
    const __m128i russian =
        _mm_and_si128(_mm_cmpgt_epi8(letter, minus_65), _mm_cmplt_epi8(letter, zero));
    const uint32_t leads = mask(_mm_or_si128(is_d0, is_d1)), trailings = mask(trailing);
    const uint32_t crs = mask(_mm_cmpeq_epi8(x, cr));
    if (mask(_mm_cmpeq_epi8(x, eof)) || (mask(x) & ~(leads | trailings)) ||
        trailings != (((leads << 1) | carried) & 0xFFFF) || (trailings & ~mask(russian))) {
      break;
    }
    const __m128i bytes =
        _mm_or_si128(_mm_and_si128(trailing, letter), _mm_andnot_si128(trailing, x));
    const uint32_t keep = ~(leads | crs) & 0xFFFF;
    last = in[15];
    // Each 8-byte store ends at most 16 bytes after `out`, which is never
    // after `in`: over bytes already read.
    const Gather& low = kGather[keep & 0xFF];
    const Gather& high = kGather[keep >> 8];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(bytes, shuffle(low)));
    out += low.count;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                     _mm_shuffle_epi8(_mm_srli_si128(bytes, 8), shuffle(high)));
    out += high.count;
    carried = leads >> 15;
    carried_d1 = _mm_srli_si128(is_d1, 15);
  }
  if (carried) {
    // The careful path takes that letter whole: its first byte goes back
    // where it was read (the store may have covered it; `out` is before it).
    *--in = last;
  }
  at = {in, out, last};
}

#ifdef VELMOR_HAVE_AVX2_PATH
// kGather's shuffles as 8-byte words: for the first eight bytes of a lane,
// and for its last eight (their positions 8 on, 0x80 still clearing).
constexpr auto kGatherWords = [](unsigned plus) {
  std::array<uint64_t, 256> words{};
  for (unsigned mask = 0; mask < 256; ++mask) {
    for (unsigned i = 0; i < 8; ++i) {
      words[mask] |= uint64_t{static_cast<uint8_t>(kGather[mask].shuffle[i] + plus)} << (8 * i);
    }
  }
  return words;
};
constexpr std::array<uint64_t, 256> kGatherFirst = kGatherWords(0), kGatherLast = kGatherWords(8);

// ConvertCyrillicRun16 with 32 bytes a step: the same tests, the byte
// before each one taken across the two lanes and from the last step.
VELMOR_AVX2 void ConvertCyrillicRun32(Cursor& at, const char* end) {
  const __m256i d0 = _mm256_set1_epi8(static_cast<char>(0xD0)),
                d1 = _mm256_set1_epi8(static_cast<char>(0xD1)), below_c0 = _mm256_set1_epi8(-64),
                cr = _mm256_set1_epi8('\r'), eof = _mm256_set1_epi8(kEndOfFile),
                after_d0 = _mm256_set1_epi8(0x30), after_d1_more = _mm256_set1_epi8(0x40),
                minus_65 = _mm256_set1_epi8(-65), zero = _mm256_setzero_si256();
  char* in = at.in;
  char* out = at.out;
  char last = at.last_in;
  uint32_t carried = 0;       // the last 32 ended with a first byte
  __m256i last_is_d1 = zero;  // the last 32's D1s: its last byte counts
  for (; end - in >= 32; in += 32) {
    _mm_prefetch(in + kPrefetchAhead, _MM_HINT_T0);
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    const __m256i is_d0 = _mm256_cmpeq_epi8(x, d0), is_d1 = _mm256_cmpeq_epi8(x, d1);
    // Whether the byte before each was D1: the 32 moved up by one byte,
    // the first taking the last step's last.
    const __m256i after_is_d1 =
        _mm256_alignr_epi8(is_d1, _mm256_permute2x128_si256(last_is_d1, is_d1, 0x21), 15);
    const __m256i trailing = _mm256_cmpgt_epi8(below_c0, x);
    const __m256i letter =
        _mm256_add_epi8(x, _mm256_or_si256(after_d0, _mm256_and_si256(after_is_d1, after_d1_more)));
    const __m256i russian =
        _mm256_and_si256(_mm256_cmpgt_epi8(letter, minus_65), _mm256_cmpgt_epi8(zero, letter));
    const auto leads = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_or_si256(is_d0, is_d1)));
    const auto trailings = static_cast<uint32_t>(_mm256_movemask_epi8(trailing));
    const auto crs = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, cr)));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, eof)) ||
        (static_cast<uint32_t>(_mm256_movemask_epi8(x)) & ~(leads | trailings)) ||
        trailings != ((leads << 1) | carried) ||
        (trailings & ~static_cast<uint32_t>(_mm256_movemask_epi8(russian)))) {
      break;
    }
    const __m256i bytes = _mm256_blendv_epi8(x, letter, trailing);
    const uint32_t keep = ~(leads | crs);
    last = in[31];
    const unsigned k0 = keep & 0xFF, k1 = (keep >> 8) & 0xFF, k2 = (keep >> 16) & 0xFF,
                   k3 = keep >> 24;
    // Each lane's kept bytes, gathered at the front of its two halves.
    const __m256i packed =
        _mm256_shuffle_epi8(bytes, _mm256_set_epi64x(static_cast<long long>(kGatherLast[k3]),
                                                     static_cast<long long>(kGatherFirst[k2]),
                                                     static_cast<long long>(kGatherLast[k1]),
                                                     static_cast<long long>(kGatherFirst[k0])));
    const __m128i low = _mm256_castsi256_si128(packed), high = _mm256_extracti128_si256(packed, 1);
    // Each 8-byte store ends at most 32 bytes after where `out` stood.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), low);
    out += kGather[k0].count;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpackhi_epi64(low, low));
    out += kGather[k1].count;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), high);
    out += kGather[k2].count;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpackhi_epi64(high, high));
    out += kGather[k3].count;
    carried = leads >> 31;
    last_is_d1 = is_d1;
  }
  if (carried) *--in = last;  // as ConvertCyrillicRun16 does
  at = {in, out, last};
}
#endif
#endif

}  // namespace

size_t ConvertCyrillicRun(Cursor& at, const char* end) {
  switch (vcl::VectorsInUse()) {
#ifdef VELMOR_HAVE_AVX2_PATH
    case vcl::Vectors::kAvx2:
      ConvertCyrillicRun32(at, end);
      return 32;
#endif
#ifdef VELMOR_HAVE_SSSE3_PATH
    case vcl::Vectors::kSsse3:
#ifndef VELMOR_HAVE_AVX2_PATH
    case vcl::Vectors::kAvx2:
#endif
      ConvertCyrillicRun16(at, end);
      return 16;
#endif
    default:
      return 0;
  }
}

}  // namespace velmor
