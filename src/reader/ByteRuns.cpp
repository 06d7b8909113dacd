#include "ByteRuns.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(BYTE_RUNS_SSE2)
#include <emmintrin.h>
#elif defined(BYTE_RUNS_NEON)
#include <arm_neon.h>
#endif
#if defined(BYTE_RUNS_AVX2)
#include <immintrin.h>

#include <atomic>

#include "CpuFeatures.hpp"
#endif

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

namespace {

// Each skip is a template on its class, so that every test in its loop is
// made of constants.
template <const ByteClass& BYTES>
const char* SkipBytes(const char* from, const char* end) {
  while (from != end && InClass(static_cast<unsigned char>(*from), BYTES)) {
    ++from;
  }
  return from;
}

// Eight bytes in one integer; each test leaves bit 7 of a byte set exactly
// when that byte passes it. No carry crosses a byte: the sums stay below 256.
using Word = std::uint64_t;
constexpr std::size_t WORD_BYTES = sizeof(Word);
constexpr Word EVERY_BYTE = ~Word{0} / 0xFF;  // 0x0101...01
constexpr unsigned HIGH_BIT = 0x80;
constexpr Word HIGH_BITS = EVERY_BYTE * HIGH_BIT;

// Bytes whose low seven bits are at least bound, for bound in 0..128.
Word AtLeast(Word low_bits, unsigned bound) {
  return (low_bits + EVERY_BYTE * (HIGH_BIT - bound)) & HIGH_BITS;
}

Word WordInRange(Word word, ByteRange range) {
  const Word low_bits = word & ~HIGH_BITS;
  const Word ascii = ~word & HIGH_BITS;
  return AtLeast(low_bits, range.first) & ~AtLeast(low_bits, range.last + 1U) &
         ascii;
}

template <const ByteClass& BYTES>
const char* SkipWords(const char* from, const char* end) {
  while (static_cast<std::size_t>(end - from) >= WORD_BYTES) {
    Word word = 0;
    std::memcpy(&word, from, WORD_BYTES);
    if ((WordInRange(word, BYTES.one) | WordInRange(word, BYTES.other)) !=
        HIGH_BITS) {
      break;  // the byte loop finds which one stops the run
    }
    from += WORD_BYTES;
  }
  return SkipBytes<BYTES>(from, end);
}

#if defined(BYTE_RUNS_SSE2) || defined(BYTE_RUNS_NEON)

// The index of the lowest set bit of bits, which is not 0.
int LowestSetBit(Word bits) {
#if defined(_MSC_VER) && !defined(__clang__)
  unsigned long index = 0;
  _BitScanForward64(&index, bits);
  return static_cast<int>(index);
#else
  return __builtin_ctzll(bits);
#endif
}

constexpr std::size_t LANES = 16;

#endif

// Each vector path gives the same four things for 16 lanes of bytes: which
// are members of a class, the lanes that two tests both pass, whether every
// lane passed, and how many lanes from the first passed.
#if defined(BYTE_RUNS_SSE2)

using Lanes = __m128i;
constexpr int ALL_LANES = 0xFFFF;

// Signed compares: the bytes from 128 up are negative, so below first, and
// both bounds are ASCII. A one-byte range takes one compare.
Lanes LanesInRange(Lanes lanes, ByteRange range) {
  if (range.first == range.last) {
    return _mm_cmpeq_epi8(lanes, _mm_set1_epi8(static_cast<char>(range.first)));
  }
  const Lanes from_first =
      _mm_cmpgt_epi8(lanes, _mm_set1_epi8(static_cast<char>(range.first - 1)));
  const Lanes up_to_last =
      _mm_cmplt_epi8(lanes, _mm_set1_epi8(static_cast<char>(range.last + 1)));
  return _mm_and_si128(from_first, up_to_last);
}

Lanes Members(const char* at, ByteClass bytes) {
  const Lanes lanes = _mm_loadu_si128(reinterpret_cast<const Lanes*>(at));
  return _mm_or_si128(LanesInRange(lanes, bytes.one),
                      LanesInRange(lanes, bytes.other));
}

Lanes Both(Lanes one, Lanes other) { return _mm_and_si128(one, other); }

bool AllPassed(Lanes passed) { return _mm_movemask_epi8(passed) == ALL_LANES; }

// The mask's bits above the lanes are clear, so its complement always has a
// set bit, at LANES when every lane passed.
std::size_t LeadingPassed(Lanes passed) {
  const auto failed = static_cast<unsigned>(~_mm_movemask_epi8(passed));
  return static_cast<std::size_t>(LowestSetBit(failed));
}

#elif defined(BYTE_RUNS_NEON)

using Lanes = uint8x16_t;
constexpr unsigned char PASSED = 0xFF;
constexpr int BITS_PER_LANE = 4;

Lanes LanesInRange(Lanes lanes, ByteRange range) {
  return vcleq_u8(
      vsubq_u8(lanes, vdupq_n_u8(range.first)),
      vdupq_n_u8(static_cast<unsigned char>(range.last - range.first)));
}

Lanes Members(const char* at, ByteClass bytes) {
  const Lanes lanes = vld1q_u8(reinterpret_cast<const std::uint8_t*>(at));
  return vorrq_u8(LanesInRange(lanes, bytes.one),
                  LanesInRange(lanes, bytes.other));
}

Lanes Both(Lanes one, Lanes other) { return vandq_u8(one, other); }

bool AllPassed(Lanes passed) { return vminvq_u8(passed) == PASSED; }

// Four bits for each lane, set where it passed: NEON has no movemask.
std::size_t LeadingPassed(Lanes passed) {
  const Word nibbles = vget_lane_u64(
      vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(passed), 4)), 0);
  if (nibbles == ~Word{0}) {
    return LANES;
  }
  return static_cast<std::size_t>(LowestSetBit(~nibbles) / BITS_PER_LANE);
}

#endif

#if defined(BYTE_RUNS_SSE2) || defined(BYTE_RUNS_NEON)

constexpr std::size_t STEP = 4 * LANES;

// Four vectors a step while the run lasts, then one at a time to find where
// it ends; the words and bytes take the tail.
template <const ByteClass& BYTES>
const char* SkipClass(const char* from, const char* end) {
  while (static_cast<std::size_t>(end - from) >= STEP) {
    const Lanes all =
        Both(Both(Members(from, BYTES), Members(from + LANES, BYTES)),
             Both(Members(from + (2 * LANES), BYTES),
                  Members(from + (3 * LANES), BYTES)));
    if (!AllPassed(all)) {
      break;
    }
    from += STEP;
  }
  while (static_cast<std::size_t>(end - from) >= LANES) {
    const std::size_t members = LeadingPassed(Members(from, BYTES));
    if (members != LANES) {
      return from + members;
    }
    from += LANES;
  }
  return SkipWords<BYTES>(from, end);
}

#else

template <const ByteClass& BYTES>
const char* SkipClass(const char* from, const char* end) {
  return SkipWords<BYTES>(from, end);
}

#endif

#if defined(BYTE_RUNS_AVX2)

// Twice SSE2's lanes, in functions compiled for AVX2 alone, which run only
// where the C library says that the processor has it.
namespace avx2 {

#define AVX2_CODE __attribute__((target("avx2")))

using Lanes = __m256i;
constexpr std::size_t LANES = 32;
constexpr std::size_t STEP = 4 * LANES;
static_assert(LANES == WIDEST_VECTOR, "the tests start runs across it");

// A blank is the byte that a table, indexed by its low four bits, holds
// for it: the space at 0, \t to \r at 9 to 13, and 0 elsewhere, which no
// byte with those low bits equals. A byte from 128 up looks up 0.
AVX2_CODE Lanes Blanks(Lanes lanes) {
  const Lanes table = _mm256_setr_epi8(
      ' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', '\v', '\f', '\r', 0, 0,  //
      ' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', '\v', '\f', '\r', 0, 0);
  return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, lanes), lanes);
}

// As SSE2's: signed compares, with ASCII bounds.
AVX2_CODE Lanes LanesInRange(Lanes lanes, ByteRange range) {
  if (range.first == range.last) {
    return _mm256_cmpeq_epi8(lanes,
                             _mm256_set1_epi8(static_cast<char>(range.first)));
  }
  const Lanes from_first = _mm256_cmpgt_epi8(
      lanes, _mm256_set1_epi8(static_cast<char>(range.first - 1)));
  const Lanes up_to_last = _mm256_cmpgt_epi8(
      _mm256_set1_epi8(static_cast<char>(range.last + 1)), lanes);
  return _mm256_and_si256(from_first, up_to_last);
}

constexpr bool SameRange(ByteRange one, ByteRange other) {
  return one.first == other.first && one.last == other.last;
}

constexpr bool SameClass(ByteClass one, ByteClass other) {
  return SameRange(one.one, other.one) && SameRange(one.other, other.other);
}

template <const ByteClass& BYTES>
AVX2_CODE Lanes Members(const char* at) {
  const Lanes lanes = _mm256_loadu_si256(reinterpret_cast<const Lanes*>(at));
  if constexpr (SameClass(BYTES, BLANKS)) {
    return Blanks(lanes);
  } else {
    return _mm256_or_si256(LanesInRange(lanes, BYTES.one),
                           LanesInRange(lanes, BYTES.other));
  }
}

// A bit a lane, set where it passed.
AVX2_CODE unsigned Passed(Lanes passed) {
  return static_cast<unsigned>(_mm256_movemask_epi8(passed));
}

constexpr unsigned ALL_LANES = ~0U;

// SSE2's loop at twice the width; SSE2 takes the tail.
template <const ByteClass& BYTES>
AVX2_CODE const char* SkipClass(const char* from, const char* end) {
  while (static_cast<std::size_t>(end - from) >= STEP) {
    const Lanes all = _mm256_and_si256(
        _mm256_and_si256(Members<BYTES>(from), Members<BYTES>(from + LANES)),
        _mm256_and_si256(Members<BYTES>(from + (2 * LANES)),
                         Members<BYTES>(from + (3 * LANES))));
    if (Passed(all) != ALL_LANES) {
      break;
    }
    from += STEP;
  }
  while (static_cast<std::size_t>(end - from) >= LANES) {
    const unsigned failed = ~Passed(Members<BYTES>(from));
    if (failed != 0) {
      return from + __builtin_ctz(failed);
    }
    from += LANES;
  }
  return ::SkipClass<BYTES>(from, end);
}

#undef AVX2_CODE

}  // namespace avx2

// One set of skips for each path, chosen at the first skip and kept.
struct Skips {
  Skip blanks;
  Skip zeros;
  Skip digits;
  const char* path;
};

constexpr Skips SSE2_SKIPS{SkipClass<BLANKS>, SkipClass<ZEROS>,
                           SkipClass<DIGITS>, "sse2"};
constexpr Skips AVX2_SKIPS{avx2::SkipClass<BLANKS>, avx2::SkipClass<ZEROS>,
                           avx2::SkipClass<DIGITS>, "avx2"};

// Atomic, so that threads that skip at once agree without a lock; each
// finds the same answer. The C library's record of the processor already
// counts what the system enables and what its tunables turn off.
std::atomic<const Skips*> chosen_skips{nullptr};

const Skips& ChosenSkips() {
  const Skips* skips = chosen_skips.load(std::memory_order_relaxed);
  if (skips == nullptr) {
    skips = CPU_FEATURE_ACTIVE(AVX2) ? &AVX2_SKIPS : &SSE2_SKIPS;
    chosen_skips.store(skips, std::memory_order_relaxed);
  }
  return *skips;
}

#endif

}  // namespace

#if defined(BYTE_RUNS_AVX2)

const char* SkipBlanks(const char* from, const char* end) {
  return ChosenSkips().blanks(from, end);
}

const char* SkipZeros(const char* from, const char* end) {
  return ChosenSkips().zeros(from, end);
}

const char* SkipDigits(const char* from, const char* end) {
  return ChosenSkips().digits(from, end);
}

const char* SkipPath() { return ChosenSkips().path; }

#else

const char* SkipBlanks(const char* from, const char* end) {
  return SkipClass<BLANKS>(from, end);
}

const char* SkipZeros(const char* from, const char* end) {
  return SkipClass<ZEROS>(from, end);
}

const char* SkipDigits(const char* from, const char* end) {
  return SkipClass<DIGITS>(from, end);
}

const char* SkipPath() {
#if defined(BYTE_RUNS_SSE2)
  return "sse2";
#elif defined(BYTE_RUNS_NEON)
  return "neon";
#else
  return "words";
#endif
}

#endif
