#include "NumberReader.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "ByteRuns.hpp"

// What the reader needs of the system: one read, the kind of descriptor, and
// a seek back. Windows has the same calls under other names.
#if defined(_WIN32)
#include <io.h>
#include <sys/stat.h>
#else
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

constexpr int STANDARD_INPUT = 0;
constexpr int FROM_MEMORY = -1;
// Reads from a stream whose block size is unknown: what stdio asks there.
constexpr std::size_t STREAM_READ_SIZE = 4096;

#if defined(_WIN32)

// Descriptor 0 stays in text mode, so CR LF arrive as LF, as through stdio.
long ReadDescriptor(int descriptor, char* into, std::size_t size) {
  return _read(descriptor, into, static_cast<unsigned>(size));
}

std::size_t DescriptorReadSize(int descriptor) {
  struct _stat status = {};
  const bool regular = _fstat(descriptor, &status) == 0 &&
                       (status.st_mode & _S_IFMT) == _S_IFREG;
  return regular ? READER_BUFFER_SIZE : STREAM_READ_SIZE;
}

void SeekBack(int /*descriptor*/, std::size_t /*count*/) {}

#else

long ReadDescriptor(int descriptor, char* into, std::size_t size) {
  return static_cast<long>(read(descriptor, into, size));
}

std::size_t DescriptorReadSize(int descriptor) {
  struct stat status = {};
  if (fstat(descriptor, &status) != 0) {
    return STREAM_READ_SIZE;  // the read that follows fails and says why
  }
  if (S_ISREG(status.st_mode)) {
    return READER_BUFFER_SIZE;
  }
  if (status.st_blksize <= 0) {
    return STREAM_READ_SIZE;
  }
  return std::min(static_cast<std::size_t>(status.st_blksize),
                  READER_BUFFER_SIZE);
}

// Fails harmlessly where the descriptor cannot seek.
void SeekBack(int descriptor, std::size_t count) {
  lseek(descriptor, -static_cast<off_t>(count), SEEK_CUR);
}

#endif

// One read into the empty buffer: a byte count, 0 at the end, -1 on error.
long ReadSome(NumberReader* reader) {
  if (reader->descriptor != FROM_MEMORY) {
    long count = 0;
    do {
      count =
          ReadDescriptor(reader->descriptor, reader->buffer, reader->read_size);
    } while (count < 0 && errno == EINTR);
    return count;
  }
  MemorySource& memory = reader->memory;
  std::size_t cut = memory.cuts[memory.next_cut % memory.cut_count];
  ++memory.next_cut;
  if (cut == 0 || cut > reader->read_size) {
    cut = reader->read_size;
  }
  const std::size_t count = std::min(cut, memory.left);
  if (count == 0) {
    return 0;  // the bytes may be null when there are none
  }
  std::memcpy(reader->buffer, memory.bytes, count);
  memory.bytes += count;
  memory.left -= count;
  return static_cast<long>(count);
}

// Called when every byte read has been consumed; false at the end of input
// or after a read error, which are final.
bool Refill(NumberReader* reader) {
  if (reader->ended != ReaderEnd::None) {
    return false;
  }
  const long count = ReadSome(reader);
  if (count <= 0) {
    reader->ended = count == 0 ? ReaderEnd::EndOfInput : ReaderEnd::ReadError;
    return false;
  }
  reader->position = 0;
  reader->end = static_cast<std::size_t>(count);
  reader->taken += static_cast<std::uint64_t>(count);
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
  return SkipRun(reader, SkipBlanks);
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
    SkipRun(reader, SkipDigits);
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

void Open(NumberReader* reader, int descriptor, std::size_t read_size) {
  reader->position = 0;
  reader->end = 0;
  reader->read_size = read_size;
  reader->taken = 0;
  reader->descriptor = descriptor;
  reader->memory = MemorySource{nullptr, 0, nullptr, 0, 0};
  reader->ended = ReaderEnd::None;
}

}  // namespace

void OpenStandardInput(NumberReader* reader) {
  Open(reader, STANDARD_INPUT, DescriptorReadSize(STANDARD_INPUT));
}

void OpenMemory(NumberReader* reader, const char* bytes, std::size_t size,
                const std::size_t* cuts, std::size_t cut_count) {
  Open(reader, FROM_MEMORY, READER_BUFFER_SIZE);
  reader->memory = MemorySource{bytes, size, cuts, cut_count, 0};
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
    const bool more = SkipRun(reader, SkipZeros);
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

std::uint64_t BytesConsumed(const NumberReader* reader) {
  return reader->taken - (reader->end - reader->position);
}

void GiveBackUnread(NumberReader* reader) {
  const std::size_t unread = reader->end - reader->position;
  if (reader->descriptor != FROM_MEMORY && unread != 0) {
    SeekBack(reader->descriptor, unread);
  }
  reader->taken -= unread;
  reader->position = reader->end;
  if (reader->ended == ReaderEnd::None) {
    reader->ended = ReaderEnd::EndOfInput;
  }
}
