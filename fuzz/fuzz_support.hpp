// What the fuzz targets share: a check that holds in every build type, so
// that findings never depend on NDEBUG, the model of the number reader, and
// the split of an input into read sizes and text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

// Says which check failed, then aborts, so that the fuzzer keeps the input.
[[noreturn]] inline void FailFuzzCheck(const char* file, int line,
                                       const char* condition) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  std::abort();
}

// The condition is tested as written, not negated, so that a compound one
// needs no rewriting to read plainly.
#define FUZZ_CHECK(condition)         \
  ((condition) ? static_cast<void>(0) \
               : FailFuzzCheck(__FILE__, __LINE__, #condition))

// The reading rules as glibc's fscanf("%ld") applies them: it skips the same
// blanks, consumes the same characters and saturates at the long range, so
// clamped to 32 bits it gives the value ReadInt32 must give. Stores nothing
// when no number was converted; a stream at its end or in error has none
// to give, and is not read again.
inline bool ModelReadInt32(std::FILE* in, std::int32_t* value) {
  constexpr long LOWEST = std::numeric_limits<std::int32_t>::min();
  constexpr long HIGHEST = std::numeric_limits<std::int32_t>::max();
  if (std::feof(in) != 0 || std::ferror(in) != 0) {
    return false;
  }
  long read = 0;
  // With neither flag set, a failed conversion left the stream where it
  // stopped; the analyzer holds the position indeterminate after any failure.
  // NOLINTNEXTLINE(clang-analyzer-unix.Stream)
  if (std::fscanf(in, "%ld", &read) != 1) {
    return false;
  }
  *value = static_cast<std::int32_t>(std::clamp(read, LOWEST, HIGHEST));
  return true;
}

// The reader's input and the sizes of its successive reads.
struct FuzzInput {
  std::vector<std::size_t> cuts;  // never empty; 0 stands for a whole buffer
  std::vector<char> text;
};

// The first byte says how many read sizes follow (1 to 8), one byte each;
// the rest is the text. So one seed serves with any cutting, down to reads
// of one byte.
inline FuzzInput SplitFuzzInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t MOST_CUTS = 8;
  FuzzInput input;
  std::size_t at = 0;
  const std::size_t count = size == 0 ? 1 : (data[at++] % MOST_CUTS) + 1;
  for (std::size_t k = 0; k < count; ++k) {
    input.cuts.push_back(at < size ? data[at++] : 0);
  }
  input.text.assign(data + at, data + size);
  return input;
}
