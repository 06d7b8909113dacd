// The classes of bytes that the reading rules name (blanks, digits, zeros)
// and skips over runs of them, a vector or a word at a time. Every path tests
// a byte against the same classes, so that they all agree byte for byte. The
// reader's own part: only the reader and its tests include it.
#pragma once

#include <cstddef>

// The vector paths that this build has, beside the word-at-a-time path that
// every build has. On x86-64, SSE2 is always there, and AVX2 is taken at run
// time where glibc says that the processor and the system allow it
// (<sys/platform/x86.h>, glibc 2.33 on), so that the program runs no CPUID
// instruction of its own.
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#define BYTE_RUNS_SSE2 1
#include "CpuFeatures.hpp"
#if defined(HAVE_CPU_FEATURES) && (defined(__GNUC__) || defined(__clang__))
#define BYTE_RUNS_AVX2 1
#endif
#elif (defined(__aarch64__) || defined(_M_ARM64)) && defined(__ARM_NEON)
#define BYTE_RUNS_NEON 1
#endif

// The widest vector that any path of this build reads, in bytes, and the
// most that one step of its skip loop covers: runs that start anywhere in a
// vector and end past a step reach every lane of every loop. AVX2's, where
// the build has it; SSE2's and NEON's are half as wide.
#if defined(BYTE_RUNS_AVX2)
inline constexpr std::size_t WIDEST_VECTOR = 32;
#else
inline constexpr std::size_t WIDEST_VECTOR = 16;
#endif
inline constexpr std::size_t WIDEST_STEP = 4 * WIDEST_VECTOR;

// The bytes from first to last, inclusive; both are ASCII characters below
// DEL (127), which the word path relies on: it tests last + 1 in seven bits.
// The vector paths, SSE2, AVX2 and NEON alike, take a byte's distance from
// first as unsigned, so any range would do for them.
struct ByteRange {
  unsigned char first;
  unsigned char last;
};

// The bytes of either range; a class of one range names it twice.
struct ByteClass {
  ByteRange one;
  ByteRange other;
};

// White space as the "C" locale's isspace sees it: \t \n \v \f \r, which are
// consecutive, and the space. The reading rules must not follow the locale.
inline constexpr ByteClass BLANKS{{'\t', '\r'}, {' ', ' '}};
inline constexpr ByteClass DIGITS{{'0', '9'}, {'0', '9'}};
inline constexpr ByteClass ZEROS{{'0', '0'}, {'0', '0'}};

constexpr bool BelowDel(ByteClass bytes) {
  constexpr unsigned char DEL = 127;
  return bytes.one.last < DEL && bytes.other.last < DEL &&
         bytes.one.first <= bytes.one.last &&
         bytes.other.first <= bytes.other.last;
}
static_assert(BelowDel(BLANKS) && BelowDel(DIGITS) && BelowDel(ZEROS),
              "the skips take ranges of ASCII below DEL only");

constexpr bool InRange(unsigned char byte, ByteRange range) {
  // Below first, the difference wraps round to a large value.
  return static_cast<unsigned char>(byte - range.first) <=
         range.last - range.first;
}

constexpr bool InClass(unsigned char byte, ByteClass bytes) {
  return InRange(byte, bytes.one) || InRange(byte, bytes.other);
}

// Each returns the first byte in [from, end) outside its class, or end.
using Skip = const char* (*)(const char* from, const char* end);

// One skip for each class, all of one path: "avx2", "sse2", "neon" or
// "words"; and whether this process may take it. AVX2 may be taken where
// the C library's record of the processor says so, which already counts
// what the system enables and what its tunables turn off; every other path
// of a build, always.
struct Skips {
  Skip blanks;
  Skip zeros;
  Skip digits;
  const char* path;
  bool (*usable)();
};

// The paths that this build has, widest first; the last is always the
// words, which every machine runs. built points at count of them, in
// static storage.
struct SkipPaths {
  const Skips* const* built;
  std::size_t count;
};

SkipPaths BuiltSkips();

// The first of the built paths that this process may take; a reader
// chooses once, when it opens, and keeps its choice.
const Skips& ChooseSkips();
