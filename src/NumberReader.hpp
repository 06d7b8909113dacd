// Reading of signed decimal integers from standard input, or from memory,
// through a buffer that the reader owns, with one character of lookahead:
// whatever follows a number stays for the next reading.
#pragma once

#include <cstddef>
#include <cstdint>

// Measured on large inputs: 4 KiB cost half as much again, 256 KiB gained
// nothing.
constexpr std::size_t READER_BUFFER_SIZE = std::size_t{64} << 10;

enum class ReaderEnd : unsigned char {
  None,        // more input may come
  EndOfInput,  // a read returned nothing, or the rest was given back
  ReadError,   // a read failed
};

// Where a reader from memory takes its bytes: what is left of them, and the
// sizes of successive reads, taken in turn.
struct MemorySource {
  const char* bytes;
  std::size_t left;
  const std::size_t* cuts;
  std::size_t cut_count;
  std::size_t next_cut;
};

// Invariant: position <= end <= read_size <= READER_BUFFER_SIZE, and
// buffer[position..end) holds what has been read but not yet consumed. Once
// ended is not None, the buffer is empty and no read is made again. A record
// must pass through OpenStandardInput or OpenMemory before any other call.
struct NumberReader {
  // A built-in array keeps the record plain: no wrapper, no allocation.
  char buffer[READER_BUFFER_SIZE];  // NOLINT(modernize-avoid-c-arrays)
  std::size_t position;             // the next byte to look at
  std::size_t end;                  // one past the last byte read
  std::size_t read_size;            // the most that one read asks for
  std::uint64_t taken;              // bytes read from the source so far
  int descriptor;                   // standard input's, or -1 for memory
  MemorySource memory;              // used when descriptor is -1
  ReaderEnd ended;
};

// Readies reader for standard input. Each read asks for the whole buffer
// from a regular file, and no more than the descriptor's block size
// (st_blksize; 4 KiB on a Linux pipe) from a pipe or a terminal, so that
// little is taken there past the last number read.
void OpenStandardInput(NumberReader* reader);

// Readies reader for the size bytes at bytes, which must outlive it. Read k
// takes at most cuts[k % cut_count] bytes (0: a whole buffer), so that tests
// can split the input anywhere; cuts must outlive reader, and cut_count be at
// least 1.
void OpenMemory(NumberReader* reader, const char* bytes, std::size_t size,
                const std::size_t* cuts, std::size_t cut_count);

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

// How many bytes the readings have consumed: those read less those unread.
std::uint64_t BytesConsumed(const NumberReader* reader);

// On POSIX, moves a seekable standard input back over the bytes read but not
// consumed, so that the next reader of it starts where the readings stopped.
// A pipe or a terminal cannot take them back. Nor can Windows, whose text
// mode has already turned CR LF into LF in the buffer, so the offset is not
// known. The reader reads nothing afterwards.
void GiveBackUnread(NumberReader* reader);
