#include "StandardInput.hpp"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>  // SEEK_CUR

#include "NumberReader.hpp"

// What standard input needs of the system: one read, the kind of
// descriptor, and a seek back. Windows has the first two under other names.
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
// Reads from a stream whose block size is unknown: what stdio asks there.
constexpr std::size_t STREAM_READ_SIZE = 4096;

#if defined(_WIN32)

// Descriptor 0 stays in text mode, so CR LF arrive as LF, as through stdio.
long ReadDescriptor(char* into, std::size_t size) {
  return _read(STANDARD_INPUT, into, static_cast<unsigned>(size));
}

std::size_t DescriptorReadSize() {
  struct _stat status = {};
  const bool regular = _fstat(STANDARD_INPUT, &status) == 0 &&
                       (status.st_mode & _S_IFMT) == _S_IFREG;
  return regular ? READER_BUFFER_SIZE : STREAM_READ_SIZE;
}

bool SeekBack(std::size_t /*count*/) { return true; }

#else

long ReadDescriptor(char* into, std::size_t size) {
  return static_cast<long>(read(STANDARD_INPUT, into, size));
}

std::size_t DescriptorReadSize() {
  struct stat status = {};
  if (fstat(STANDARD_INPUT, &status) != 0) {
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

// ESPIPE is what a pipe, a socket or a terminal answers: nothing was lost
// that could have been kept.
bool SeekBack(std::size_t count) {
  return lseek(STANDARD_INPUT, -static_cast<off_t>(count), SEEK_CUR) != -1 ||
         errno == ESPIPE;
}

#endif

long Read(void* state, char* into, std::size_t size) {
  const auto* input = static_cast<const StandardInput*>(state);
  long count = 0;
  do {
    count = ReadDescriptor(into, std::min(size, input->read_size));
  } while (count < 0 && errno == EINTR);
  return count;
}

bool GiveBack(void* /*state*/, std::size_t count) { return SeekBack(count); }

}  // namespace

ByteSource OpenStandardInput(StandardInput* input) {
  input->read_size = DescriptorReadSize();
  return ByteSource{Read, GiveBack, input};
}
