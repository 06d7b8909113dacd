// Standard input as a reader's source: descriptor 0, read with one system
// call at a time, and given back where it can be: a file by seeking back;
// a Linux pipe and a stream socket by looking at their bytes without taking
// them, then taking only what the readings used.
#pragma once

#include <cstddef>

#include "NumberReader.hpp"

// How standard input is read.
enum class InputWay : unsigned char {
  Plain,       // read(2): a file, a terminal, Windows, or where peeking is
               // refused
  PipePeek,    // tee(2) into a pipe of its own, then read that (Linux)
  SocketPeek,  // recv(2) with MSG_PEEK, on a stream socket
};

// What a reading of standard input keeps between reads. A plain read asks
// for the whole buffer from a regular file, and no more than the
// descriptor's block size (st_blksize; 4 KiB on a Linux pipe) from a pipe or
// a terminal, so that little is lost there past the last number read. A
// peek asks for the whole buffer: what it looks at stays in the input until
// the readings have used it.
struct StandardInput {
  std::size_t read_size;  // the most that one plain read asks for
  std::size_t peeked;     // bytes of the last read still in the input
  int peek_from;          // the private pipe's ends, -1 when none
  int peek_into;
  int sink;  // /dev/null, opened at the first take before the give-back;
             // -1 before or without it
  InputWay way;
  bool take_by_reading;  // no sink: used bytes are read out instead
};

// Readies input and returns the source that reads through it; input must
// outlive the source. A read interrupted by a signal is made again; a read
// that would block on a non-blocking input waits for it with poll(2),
// leaving its flags as they are. Where the system refuses a peek (seccomp,
// another kernel), the input is read plainly from then on. Giving back
// seeks a regular file back over the bytes, takes the used bytes out of a
// peeked input, and closes what the peeks opened; a pipe or a terminal read
// plainly cannot take bytes back, which is no failure. Nor can Windows,
// whose text mode has already turned CR LF into LF in the buffer, so the
// offset is not known.
ByteSource OpenStandardInput(StandardInput* input);
