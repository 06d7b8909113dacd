// The classes of bytes that the reading rules name (blanks, digits, zeros)
// and skips over runs of them, a vector or a word at a time. Every path tests
// a byte against the same ranges, so that they all agree byte for byte. The
// reader's own part: only the reader and its tests include it.
#pragma once

// One vector path where the compiler targets it; NUMBER_READER_PORTABLE
// turns it off, so that the tests also cover the word-at-a-time path.
#if !defined(NUMBER_READER_PORTABLE) && \
    (defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64))
#define BYTE_RUNS_SSE2 1
#elif !defined(NUMBER_READER_PORTABLE) && \
    (defined(__aarch64__) || defined(_M_ARM64)) && defined(__ARM_NEON)
#define BYTE_RUNS_NEON 1
#endif

// The skips' path in this build, for the tests to report.
#if defined(BYTE_RUNS_SSE2)
inline constexpr const char* SKIP_PATH = "sse2";
#elif defined(BYTE_RUNS_NEON)
inline constexpr const char* SKIP_PATH = "neon";
#else
inline constexpr const char* SKIP_PATH = "words";
#endif

// The bytes from first to last, inclusive; both are ASCII characters below
// DEL (127), which the word path and SSE2 rely on: the word path tests
// last + 1 in seven bits, SSE2 compares bytes as signed.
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
const char* SkipBlanks(const char* from, const char* end);
const char* SkipZeros(const char* from, const char* end);
const char* SkipDigits(const char* from, const char* end);
