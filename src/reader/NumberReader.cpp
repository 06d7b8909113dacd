#include "NumberReader.hpp"

#include <cstddef>
#include <cstdint>
#include <limits>

#include "ByteRuns.hpp"

namespace {

// Called when every byte read has been consumed; false at the end of input
// or after a read error, which are final.
bool Refill(NumberReader* reader) {
  if (reader->ended != ReaderEnd::None) {
    return false;
  }
  const long count = reader->source.read(reader->source.state, reader->buffer,
                                         READER_BUFFER_SIZE);
  if (count <= 0) {
    reader->ended = count == 0 ? ReaderEnd::EndOfInput : ReaderEnd::ReadError;
    return false;
  }
  reader->position = 0;
  reader->end = static_cast<std::size_t>(count);
  return true;
}

// True when a byte is there to look at, after a refill if need be.
bool Available(NumberReader* reader) {
  return reader->position != reader->end || Refill(reader);
}

unsigned char Current(const NumberReader* reader) {
  return static_cast<unsigned char>(reader->buffer[reader->position]);
}

// Consumes the run that skip passes over, across refills; true when a byte
// outside it follows, false when the input ends first.
bool SkipRun(NumberReader* reader, Skip skip) {
  for (;;) {
    const char* const end = reader->buffer + reader->end;
    const char* const stop = skip(reader->buffer + reader->position, end);
    reader->position = static_cast<std::size_t>(stop - reader->buffer);
    if (stop != end) {
      return true;
    }
    if (!Refill(reader)) {
      return false;
    }
  }
}

// Most numbers follow one or two blanks (a space, CR LF), which are
// stepped over one by one; only a longer run calls the skip.
constexpr int BLANKS_STEPPED_OVER = 2;

// Consumes the blanks before a number; true when a byte follows them.
bool SkipBlankRun(NumberReader* reader) {
  for (int blank = 0; blank < BLANKS_STEPPED_OVER; ++blank) {
    if (!Available(reader)) {
      return false;
    }
    if (!InClass(Current(reader), BLANKS)) {
      return true;
    }
    ++reader->position;
  }
  return SkipRun(reader, reader->skips->blanks);
}

constexpr std::int32_t INT32_LOWEST = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t INT32_HIGHEST = std::numeric_limits<std::int32_t>::max();
// The magnitude of INT32_LOWEST: once past it, the value is settled.
constexpr std::int64_t MAGNITUDE_CAP = -std::int64_t{INT32_LOWEST};
constexpr std::int64_t DECIMAL_BASE = 10;
// Ten digits after the leading zeros fit in 64 bits; an eleventh makes the
// number at least 10^10, past the cap, so the rest need not be looked at.
constexpr int SIGNIFICANT_DIGITS = 10;

// Consumes the digits of a number from its first significant one; returns
// its magnitude, capped.
std::int64_t ReadMagnitude(NumberReader* reader) {
  std::int64_t magnitude = 0;
  for (int digits = 0; digits < SIGNIFICANT_DIGITS; ++digits) {
    if (!Available(reader) || !InClass(Current(reader), DIGITS)) {
      return magnitude;
    }
    magnitude = magnitude * DECIMAL_BASE + (Current(reader) - '0');
    ++reader->position;
  }
  if (Available(reader) && InClass(Current(reader), DIGITS)) {
    SkipRun(reader, reader->skips->digits);
    return MAGNITUDE_CAP;
  }
  return magnitude;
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

void OpenReader(NumberReader* reader, ByteSource source) {
  reader->position = 0;
  reader->end = 0;
  reader->source = source;
  reader->skips = &ChooseSkips();
  reader->ended = ReaderEnd::None;
}

bool ReadInt32(NumberReader* reader, std::int32_t* value) {
  if (!SkipBlankRun(reader)) {
    return false;
  }
  const unsigned char sign = Current(reader);
  const bool negative = sign == '-';
  if (negative || sign == '+') {
    ++reader->position;
    if (!Available(reader)) {
      return false;
    }
  }
  if (!InClass(Current(reader), DIGITS)) {
    return false;
  }
  if (Current(reader) == '0') {
    const bool more = SkipRun(reader, reader->skips->zeros);
    if (!more) {
      *value = 0;  // the input ended within the zeros
      return true;
    }
  }
  *value = Saturate(ReadMagnitude(reader), negative);
  return true;
}

bool ReadFailed(const NumberReader* reader) {
  return reader->ended == ReaderEnd::ReadError;
}

bool GiveBackUnread(NumberReader* reader) {
  const std::size_t unread = reader->end - reader->position;
  reader->position = reader->end;
  if (reader->ended == ReaderEnd::None) {
    reader->ended = ReaderEnd::EndOfInput;
  }
  return unread == 0 || reader->source.give_back(reader->source.state, unread);
}
