// Reading of signed decimal integers through a buffer that the reader owns,
// with one character of lookahead: whatever follows a number stays for the
// next reading. The reader knows nothing of where its bytes come from; its
// source gives them.
#pragma once

#include <cstddef>
#include <cstdint>

// The most that one read can take; BENCHMARKS.md says why this size.
constexpr std::size_t READER_BUFFER_SIZE = std::size_t{256} << 10;
// The buffer starts on a cache line, after the reader's other fields: a short
// run then touches one page of the record, not one for the fields and
// another for the buffer (unless the record starts in a page's last line);
// each page of static storage that a run touches costs it a fault
// (BENCHMARKS.md).
constexpr std::size_t READER_BUFFER_ALIGNMENT = 64;

// The skips over runs of bytes that this machine takes (ByteRuns.hpp).
struct Skips;

// Where a reader takes its bytes, as two functions on the source's own state.
struct ByteSource {
  // Fills into with at most size bytes, and returns how many: 0 at the end
  // of the input, -1 when the read failed.
  long (*read)(void* state, char* into, std::size_t size);
  // Takes back the last count bytes read, which no reading consumed, so that
  // the next reader of the source starts where the readings stopped. False
  // when they are lost to that reader; a source that cannot take bytes back
  // by its nature (a terminal, a pipe read plainly) returns true.
  bool (*give_back)(void* state, std::size_t count);
  void* state;
};

enum class ReaderEnd : unsigned char {
  None,        // more input may come
  EndOfInput,  // a read returned nothing, or the rest was given back
  ReadError,   // a read failed
};

// Invariant: position <= end <= READER_BUFFER_SIZE, and buffer[position..end)
// holds the last bytes read from source that no reading has consumed yet.
// Once ended is not None, no read is made again. A record must pass through
// OpenReader before any other call.
struct NumberReader {
  std::size_t position;  // the next byte to look at
  std::size_t end;       // one past the last byte read
  ByteSource source;
  const Skips* skips;  // chosen when the reader opens, and kept
  ReaderEnd ended;
  // A built-in array keeps the record plain: no wrapper, no allocation.
  // NOLINTNEXTLINE(modernize-avoid-c-arrays)
  alignas(READER_BUFFER_ALIGNMENT) char buffer[READER_BUFFER_SIZE];
};

// Readies reader to read from source, which must outlive it, and chooses
// the skips that it will take over long runs.
void OpenReader(NumberReader* reader, ByteSource source);

// Skips white space (space, \t, \n, \v, \f, \r), then reads an optional + or -
// and decimal digits, leaving unread the first byte that cannot continue the
// number. When a digit was read, stores the value in *value, saturated to the
// int32 range, and returns true. Otherwise returns false and leaves *value
// unchanged: a lone sign is consumed, any other byte stays. Every digit is
// consumed, however many. Refills the buffer one read at a time when it runs
// out, and parses whatever that read gives, without waiting for more. The
// end of input and a read error end it for good: afterwards it returns false
// without reading.
bool ReadInt32(NumberReader* reader, std::int32_t* value);

// True once a read has failed.
bool ReadFailed(const NumberReader* reader);

// Gives the bytes read but not consumed back to the source, and ends the
// readings. False when the source lost them.
bool GiveBackUnread(NumberReader* reader);
