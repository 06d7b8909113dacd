#include "NumberReader.hpp"

#include <limits>

namespace {

constexpr std::int32_t INT32_LOWEST = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t INT32_HIGHEST = std::numeric_limits<std::int32_t>::max();
// The magnitude of INT32_LOWEST: once past it, the value is settled.
constexpr std::int64_t MAGNITUDE_CAP = -std::int64_t{INT32_LOWEST};
constexpr std::int64_t DECIMAL_BASE = 10;

bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// The caller holds the stream's lock, so the unlocked reads are safe and
// spare a lock per character on long runs of blanks and digits.
int NextChar(std::FILE* in) { return getc_unlocked(in); }

int SkipSpace(std::FILE* in) {
  int c = NextChar(in);
  while (IsSpace(c)) {
    c = NextChar(in);
  }
  return c;
}

// Consumes the digit run that starts with c, returns the character after it.
// The magnitude stops growing past the cap, so it never overflows.
int ReadDigits(std::FILE* in, int c, std::int64_t* magnitude) {
  for (; IsDigit(c); c = NextChar(in)) {
    if (*magnitude <= MAGNITUDE_CAP) {
      *magnitude = *magnitude * DECIMAL_BASE + (c - '0');
    }
  }
  return c;
}

std::int32_t Saturate(std::int64_t magnitude, bool negative) {
  if (negative) {
    return magnitude >= MAGNITUDE_CAP ? INT32_LOWEST
                                      : static_cast<std::int32_t>(-magnitude);
  }
  return magnitude >= INT32_HIGHEST ? INT32_HIGHEST
                                    : static_cast<std::int32_t>(magnitude);
}

}  // namespace

bool ReadInt32(std::FILE* in, std::int32_t* value) {
  flockfile(in);
  int c = SkipSpace(in);
  const bool negative = c == '-';
  if (negative || c == '+') {
    c = NextChar(in);
  }
  const bool converted = IsDigit(c);
  std::int64_t magnitude = 0;
  c = ReadDigits(in, c, &magnitude);
  if (c != EOF) {
    std::ungetc(c, in);
  }
  funlockfile(in);
  if (converted) {
    *value = Saturate(magnitude, negative);
  }
  return converted;
}
