#include "ByteRuns.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(BYTE_RUNS_SSE2) || defined(BYTE_RUNS_NEON)
#include <type_traits>
#endif
#if defined(BYTE_RUNS_SSE2)
#include <emmintrin.h>
#elif defined(BYTE_RUNS_NEON)
#include <arm_neon.h>
#endif
#if defined(BYTE_RUNS_AVX2)
#include <immintrin.h>

#include "CpuFeatures.hpp"
#endif

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

namespace {

// Each skip is a template on its class, so that every test in its loop is
// made of constants. The plain loop, a byte at a time, ends every path.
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

// Every processor of the build runs its words, and its native vectors.
bool Always() { return true; }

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

constexpr bool SameRange(ByteRange one, ByteRange other) {
  return one.first == other.first && one.last == other.last;
}

constexpr bool SameClass(ByteClass one, ByteClass other) {
  return SameRange(one.one, other.one) && SameRange(one.other, other.other);
}

// Each vector path is a type of lanes: WIDTH bytes at once, through the same
// few operations, on which the one skip loop below runs. A test leaves every
// bit of a lane set where the lane passed it and clear where it failed.
// Load; Splat, every lane one byte; Equal; Sub, lane by lane, wrapping; Max
// and AtMost, unsigned; And, Or; AllPassed; and Leading, how many lanes from
// the first passed, WIDTH when all did. Narrower is the path that takes the
// bytes left when fewer than WIDTH remain, void for the words. BLANK_TABLE
// says that the type tests blanks with one table look-up, Blanks, rather
// than with two ranges.

#if defined(BYTE_RUNS_SSE2)

struct Sse2Lanes {
  using Vector = __m128i;
  using Narrower = void;
  static constexpr std::size_t WIDTH = 16;
  static constexpr bool BLANK_TABLE = false;

  static Vector Load(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const Vector*>(at));
  }
  static Vector Splat(unsigned char byte) {
    return _mm_set1_epi8(static_cast<char>(byte));
  }
  static Vector Equal(Vector one, Vector other) {
    return _mm_cmpeq_epi8(one, other);
  }
  static Vector Sub(Vector one, Vector other) {
    return _mm_sub_epi8(one, other);
  }
  static Vector Max(Vector one, Vector other) {
    return _mm_max_epu8(one, other);
  }
  static Vector AtMost(Vector lanes, Vector bound) {
    return _mm_cmpeq_epi8(_mm_min_epu8(lanes, bound), lanes);
  }
  static Vector And(Vector one, Vector other) {
    return _mm_and_si128(one, other);
  }
  static Vector Or(Vector one, Vector other) {
    return _mm_or_si128(one, other);
  }
  static bool AllPassed(Vector passed) {
    constexpr int ALL_LANES = 0xFFFF;
    return _mm_movemask_epi8(passed) == ALL_LANES;
  }
  // The mask's bits above the lanes are clear, so its complement always has
  // a set bit, at WIDTH when every lane passed.
  static std::size_t Leading(Vector passed) {
    const auto failed = ~static_cast<unsigned>(_mm_movemask_epi8(passed));
    return static_cast<std::size_t>(LowestSetBit(failed));
  }
};

using NativeLanes = Sse2Lanes;

#elif defined(BYTE_RUNS_NEON)

struct NeonLanes {
  using Vector = uint8x16_t;
  using Narrower = void;
  static constexpr std::size_t WIDTH = 16;
  static constexpr bool BLANK_TABLE = false;

  static Vector Load(const char* at) {
    return vld1q_u8(reinterpret_cast<const std::uint8_t*>(at));
  }
  static Vector Splat(unsigned char byte) { return vdupq_n_u8(byte); }
  static Vector Equal(Vector one, Vector other) { return vceqq_u8(one, other); }
  static Vector Sub(Vector one, Vector other) { return vsubq_u8(one, other); }
  static Vector Max(Vector one, Vector other) { return vmaxq_u8(one, other); }
  static Vector AtMost(Vector lanes, Vector bound) {
    return vcleq_u8(lanes, bound);
  }
  static Vector And(Vector one, Vector other) { return vandq_u8(one, other); }
  static Vector Or(Vector one, Vector other) { return vorrq_u8(one, other); }
  static bool AllPassed(Vector passed) {
    constexpr unsigned char PASSED = 0xFF;
    return vminvq_u8(passed) == PASSED;
  }
  // Four bits for each lane, set where it passed: NEON has no movemask.
  static std::size_t Leading(Vector passed) {
    constexpr int BITS_PER_LANE = 4;
    const Word nibbles = vget_lane_u64(
        vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(passed), 4)), 0);
    if (nibbles == ~Word{0}) {
      return WIDTH;
    }
    return static_cast<std::size_t>(LowestSetBit(~nibbles) / BITS_PER_LANE);
  }
};

using NativeLanes = NeonLanes;

#endif

constexpr unsigned char Span(ByteRange range) {
  return static_cast<unsigned char>(range.last - range.first);
}

// The lanes whose byte is in range: one compare for a range of one byte,
// else the byte's distance from first, unsigned, at most the range's span.
template <typename Lanes>
typename Lanes::Vector InRangeLanes(typename Lanes::Vector lanes,
                                    ByteRange range) {
  if (range.first == range.last) {
    return Lanes::Equal(lanes, Lanes::Splat(range.first));
  }
  return Lanes::AtMost(Lanes::Sub(lanes, Lanes::Splat(range.first)),
                       Lanes::Splat(Span(range)));
}

// The lanes of the vector at at whose byte is in the class.
template <typename Lanes, const ByteClass& BYTES>
typename Lanes::Vector Members(const char* at) {
  const typename Lanes::Vector lanes = Lanes::Load(at);
  if constexpr (Lanes::BLANK_TABLE && SameClass(BYTES, BLANKS)) {
    return Lanes::Blanks(lanes);
  } else if constexpr (SameRange(BYTES.one, BYTES.other)) {
    return InRangeLanes<Lanes>(lanes, BYTES.one);
  } else {
    return Lanes::Or(InRangeLanes<Lanes>(lanes, BYTES.one),
                     InRangeLanes<Lanes>(lanes, BYTES.other));
  }
}

// True when every byte of the four vectors from at is in the class. A class
// of one range wider than a byte (the digits) takes the largest of the four
// vectors' distances from first, and tests that once against the span.
template <typename Lanes, const ByteClass& BYTES>
bool StepPassed(const char* at) {
  constexpr std::size_t WIDTH = Lanes::WIDTH;
  if constexpr (SameRange(BYTES.one, BYTES.other) &&
                BYTES.one.first != BYTES.one.last) {
    const typename Lanes::Vector first = Lanes::Splat(BYTES.one.first);
    const typename Lanes::Vector farthest = Lanes::Max(
        Lanes::Max(Lanes::Sub(Lanes::Load(at), first),
                   Lanes::Sub(Lanes::Load(at + WIDTH), first)),
        Lanes::Max(Lanes::Sub(Lanes::Load(at + (2 * WIDTH)), first),
                   Lanes::Sub(Lanes::Load(at + (3 * WIDTH)), first)));
    return Lanes::AllPassed(
        Lanes::AtMost(farthest, Lanes::Splat(Span(BYTES.one))));
  } else {
    return Lanes::AllPassed(
        Lanes::And(Lanes::And(Members<Lanes, BYTES>(at),
                              Members<Lanes, BYTES>(at + WIDTH)),
                   Lanes::And(Members<Lanes, BYTES>(at + (2 * WIDTH)),
                              Members<Lanes, BYTES>(at + (3 * WIDTH)))));
  }
}

// The one skip loop: four vectors a step while the run lasts, then one at a
// time to find where it ends; the narrower path takes what is left.
template <typename Lanes, const ByteClass& BYTES>
const char* SkipLanes(const char* from, const char* end) {
  constexpr std::size_t WIDTH = Lanes::WIDTH;
  while (static_cast<std::size_t>(end - from) >= 4 * WIDTH &&
         StepPassed<Lanes, BYTES>(from)) {
    from += 4 * WIDTH;
  }
  while (static_cast<std::size_t>(end - from) >= WIDTH) {
    const std::size_t members = Lanes::Leading(Members<Lanes, BYTES>(from));
    if (members != WIDTH) {
      return from + members;
    }
    from += WIDTH;
  }
  if constexpr (std::is_void_v<typename Lanes::Narrower>) {
    return SkipWords<BYTES>(from, end);
  } else {
    return SkipLanes<typename Lanes::Narrower, BYTES>(from, end);
  }
}

#if defined(BYTE_RUNS_SSE2)
constexpr const char* NATIVE_PATH = "sse2";
#else
constexpr const char* NATIVE_PATH = "neon";
#endif

constexpr Skips NATIVE_SKIPS{
    SkipLanes<NativeLanes, BLANKS>, SkipLanes<NativeLanes, ZEROS>,
    SkipLanes<NativeLanes, DIGITS>, NATIVE_PATH, Always};

#endif

constexpr Skips WORD_SKIPS{SkipWords<BLANKS>, SkipWords<ZEROS>,
                           SkipWords<DIGITS>, "words", Always};

#if defined(BYTE_RUNS_AVX2)

// Twice SSE2's lanes, in code compiled for AVX2, which runs only where the
// C library says that the processor has it. Its operations are forced
// inline, and a function with AVX2 as its target inlines only into another
// with the same target: so each template above that these lanes run through
// is instantiated below with that target, each before the next one uses it.
// One left out fails to inline them, which the compilers report as an error.
#define AVX2_OPERATION __attribute__((target("avx2"), always_inline)) static

struct Avx2Lanes {
  using Vector = __m256i;
  using Narrower = Sse2Lanes;
  static constexpr std::size_t WIDTH = 32;
  static_assert(WIDTH == WIDEST_VECTOR, "the tests start runs across it");
  static constexpr bool BLANK_TABLE = true;

  AVX2_OPERATION Vector Load(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const Vector*>(at));
  }
  AVX2_OPERATION Vector Splat(unsigned char byte) {
    return _mm256_set1_epi8(static_cast<char>(byte));
  }
  AVX2_OPERATION Vector Equal(Vector one, Vector other) {
    return _mm256_cmpeq_epi8(one, other);
  }
  AVX2_OPERATION Vector Sub(Vector one, Vector other) {
    return _mm256_sub_epi8(one, other);
  }
  AVX2_OPERATION Vector Max(Vector one, Vector other) {
    return _mm256_max_epu8(one, other);
  }
  AVX2_OPERATION Vector AtMost(Vector lanes, Vector bound) {
    return _mm256_cmpeq_epi8(_mm256_min_epu8(lanes, bound), lanes);
  }
  AVX2_OPERATION Vector And(Vector one, Vector other) {
    return _mm256_and_si256(one, other);
  }
  AVX2_OPERATION Vector Or(Vector one, Vector other) {
    return _mm256_or_si256(one, other);
  }
  AVX2_OPERATION bool AllPassed(Vector passed) {
    return _mm256_movemask_epi8(passed) == -1;
  }
  // Widened before its complement, so that the bit at WIDTH is set.
  AVX2_OPERATION std::size_t Leading(Vector passed) {
    const auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(passed));
    return static_cast<std::size_t>(LowestSetBit(~Word{mask}));
  }
  // A blank is the byte that a table, indexed by its low four bits, holds
  // for it: the space at 0, \t to \r at 9 to 13, and 0 elsewhere, which no
  // byte with those low bits equals. A byte from 128 up looks up 0.
  AVX2_OPERATION Vector Blanks(Vector lanes) {
    const Vector table = _mm256_setr_epi8(
        ' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', '\v', '\f', '\r', 0, 0,  //
        ' ', 0, 0, 0, 0, 0, 0, 0, 0, '\t', '\n', '\v', '\f', '\r', 0, 0);
    return _mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, lanes), lanes);
  }
};

#undef AVX2_OPERATION
#define AVX2_CODE __attribute__((target("avx2")))

template AVX2_CODE __m256i InRangeLanes<Avx2Lanes>(__m256i, ByteRange);
template AVX2_CODE __m256i Members<Avx2Lanes, BLANKS>(const char*);
template AVX2_CODE __m256i Members<Avx2Lanes, ZEROS>(const char*);
template AVX2_CODE __m256i Members<Avx2Lanes, DIGITS>(const char*);
template AVX2_CODE bool StepPassed<Avx2Lanes, BLANKS>(const char*);
template AVX2_CODE bool StepPassed<Avx2Lanes, ZEROS>(const char*);
template AVX2_CODE bool StepPassed<Avx2Lanes, DIGITS>(const char*);
template AVX2_CODE const char* SkipLanes<Avx2Lanes, BLANKS>(const char*,
                                                            const char*);
template AVX2_CODE const char* SkipLanes<Avx2Lanes, ZEROS>(const char*,
                                                           const char*);
template AVX2_CODE const char* SkipLanes<Avx2Lanes, DIGITS>(const char*,
                                                            const char*);

#undef AVX2_CODE

bool Avx2Active() { return CPU_FEATURE_ACTIVE(AVX2); }

constexpr Skips AVX2_SKIPS{SkipLanes<Avx2Lanes, BLANKS>,
                           SkipLanes<Avx2Lanes, ZEROS>,
                           SkipLanes<Avx2Lanes, DIGITS>, "avx2", Avx2Active};

#endif

// Every path of the build, widest first.
#if defined(BYTE_RUNS_AVX2)
constexpr std::array BUILT_SKIPS{&AVX2_SKIPS, &NATIVE_SKIPS, &WORD_SKIPS};
#elif defined(BYTE_RUNS_SSE2) || defined(BYTE_RUNS_NEON)
constexpr std::array BUILT_SKIPS{&NATIVE_SKIPS, &WORD_SKIPS};
#else
constexpr std::array BUILT_SKIPS{&WORD_SKIPS};
#endif
static_assert(BUILT_SKIPS.back() == &WORD_SKIPS,
              "the words end every build's paths");

}  // namespace

SkipPaths BuiltSkips() { return {BUILT_SKIPS.data(), BUILT_SKIPS.size()}; }

const Skips& ChooseSkips() {
  const SkipPaths paths = BuiltSkips();
  for (std::size_t k = 0; k < paths.count; ++k) {
    if (paths.built[k]->usable()) {
      return *paths.built[k];
    }
  }
  return WORD_SKIPS;  // not reached: the words, last, are usable everywhere
}
