#include "NumberReader.hpp"

#include <limits>

namespace {

// The reader takes the stream's lock once per number and then reads without
// it: a lock per character would double the cost of long runs of blanks and
// digits. Platforms without unlocked reads fall back to plain getc.
#if defined(_WIN32)
void LockStream(std::FILE* in) { _lock_file(in); }
void UnlockStream(std::FILE* in) { _unlock_file(in); }
int NextChar(std::FILE* in) { return _getc_nolock(in); }
#elif defined(__unix__) || defined(__APPLE__)
void LockStream(std::FILE* in) { flockfile(in); }
void UnlockStream(std::FILE* in) { funlockfile(in); }
int NextChar(std::FILE* in) { return getc_unlocked(in); }
#else
void LockStream(std::FILE* /*in*/) {}
void UnlockStream(std::FILE* /*in*/) {}
int NextChar(std::FILE* in) { return std::getc(in); }
#endif

constexpr std::int32_t INT32_LOWEST = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t INT32_HIGHEST = std::numeric_limits<std::int32_t>::max();
// The magnitude of INT32_LOWEST: once past it, the value is settled.
constexpr std::int64_t MAGNITUDE_CAP = -std::int64_t{INT32_LOWEST};
constexpr std::int64_t DECIMAL_BASE = 10;

// Not <cctype>: its classes follow the locale, and the reading rules must not.
bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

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
  // After the end of input or a read error the stream is not touched again:
  // stdio would retry the read, which waits again at a terminal on some
  // platforms and could pick up data that arrived after a failure.
  if (std::feof(in) != 0 || std::ferror(in) != 0) {
    return false;
  }
  LockStream(in);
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
  UnlockStream(in);
  if (converted) {
    *value = Saturate(magnitude, negative);
  }
  return converted;
}
