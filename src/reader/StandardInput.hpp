// Standard input as a reader's source: descriptor 0, read with one system
// call at a time, and given back where it can seek.
#pragma once

#include <cstddef>

#include "NumberReader.hpp"

// How much one read asks for: the whole buffer from a regular file, and no
// more than the descriptor's block size (st_blksize; 4 KiB on a Linux pipe)
// from a pipe or a terminal, so that little is taken there past the last
// number read.
struct StandardInput {
  std::size_t read_size;
};

// Readies input and returns the source that reads through it; input must
// outlive the source. A read interrupted by a signal is made again. On
// POSIX, giving back seeks a regular file back over the bytes; a pipe, a
// socket or a terminal cannot take them, which is no failure. Nor can
// Windows, whose text mode has already turned CR LF into LF in the buffer,
// so the offset is not known.
ByteSource OpenStandardInput(StandardInput* input);
