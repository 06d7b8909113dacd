// What the fuzz targets share: a check that holds in every build type, so
// that findings never depend on NDEBUG, and the model of the number reader.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#define FUZZ_CHECK(condition)                                               \
  do {                                                                      \
    if (!(condition)) {                                                     \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, \
                   #condition);                                             \
      std::abort();                                                         \
    }                                                                       \
  } while (false)

// The reading rules as glibc's fscanf("%ld") applies them: it skips the same
// blanks, consumes the same characters and saturates at the long range, so
// clamped to 32 bits it gives the value ReadInt32 must give. Stores nothing
// when no number was converted.
inline bool ModelReadInt32(std::FILE* in, std::int32_t* value) {
  constexpr long LOWEST = std::numeric_limits<std::int32_t>::min();
  constexpr long HIGHEST = std::numeric_limits<std::int32_t>::max();
  long read = 0;
  if (std::fscanf(in, "%ld", &read) != 1) {
    return false;
  }
  *value = static_cast<std::int32_t>(
      read < LOWEST ? LOWEST : (read > HIGHEST ? HIGHEST : read));
  return true;
}
