#include "StandardInput.hpp"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>  // SEEK_CUR

#include "NumberReader.hpp"

// What standard input needs of the system: reads, the kind of descriptor,
// a seek back, and on POSIX the peeks and the wait for input. Windows has
// the first two under other names.
#if defined(_WIN32)
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

constexpr int STANDARD_INPUT = 0;
// Reads from a stream whose block size is unknown: what stdio asks there.
constexpr std::size_t STREAM_READ_SIZE = 4096;
constexpr int NO_DESCRIPTOR = -1;

#if defined(_WIN32)

// Descriptor 0 stays in text mode, so CR LF arrive as LF, as through stdio.
long Read(void* state, char* into, std::size_t size) {
  const auto* input = static_cast<const StandardInput*>(state);
  long count = 0;
  do {
    count = _read(STANDARD_INPUT, into,
                  static_cast<unsigned>(std::min(size, input->read_size)));
  } while (count < 0 && errno == EINTR);
  return count;
}

bool GiveBack(void* /*state*/, std::size_t /*count*/) { return true; }

void ChooseTheWay(StandardInput* input) {
  struct _stat status = {};
  const bool regular = _fstat(STANDARD_INPUT, &status) == 0 &&
                       (status.st_mode & _S_IFMT) == _S_IFREG;
  input->read_size = regular ? READER_BUFFER_SIZE : STREAM_READ_SIZE;
}

#else

bool WouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }

// What a system answers where it will not make a call at all: a seccomp
// filter, a kernel or an emulator without it.
bool Refused() { return errno == ENOSYS || errno == EPERM || errno == EINVAL; }

// The same wait through select, for the inputs that poll does not take:
// macOS's poll answers POLLNVAL at once for a device such as a terminal,
// which would make the wait a spin.
bool AwaitBySelect() {
  int ready = 0;
  do {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(STANDARD_INPUT, &readable);
    ready = select(STANDARD_INPUT + 1, &readable, nullptr, nullptr, nullptr);
  } while (ready < 0 && errno == EINTR);
  return ready >= 0;
}

// Waits until a non-blocking input has something to read, or has ended;
// false when the wait itself failed.
bool AwaitInput() {
  pollfd input = {STANDARD_INPUT, POLLIN, 0};
  int ready = 0;
  do {
    ready = poll(&input, 1, -1);
  } while (ready < 0 && errno == EINTR);
  if (ready > 0 && (input.revents & POLLNVAL) != 0) {
    return AwaitBySelect();
  }
  return ready >= 0;
}

// Makes call again after a signal, and after a wait where the input is
// non-blocking and had nothing yet: its O_NONBLOCK belongs to the open file
// that the writer or the parent shares, so it is waited on, never changed.
template <typename Call>
long Retried(Call call) {
  for (;;) {
    const long count = call();
    if (count >= 0 || (errno != EINTR && !(WouldBlock() && AwaitInput()))) {
      return count;
    }
  }
}

long ReadPlainly(const StandardInput* input, char* into, std::size_t size) {
  return Retried([&] {
    return static_cast<long>(
        read(STANDARD_INPUT, into, std::min(size, input->read_size)));
  });
}

// Where the used bytes of a pipe are spliced to.
enum class Drop : unsigned char {
  IntoSink,     // /dev/null, opened at the first take
  IntoOwnPipe,  // the give-back's: the private pipe, which the peek left
                // empty, has room for them and is closed next
};

// Up to count bytes, which a peek looked at, taken out of the input: spliced
// to where drop says, or read into scratch. Fails with EAGAIN when the input
// holds none now, so that no take waits for bytes that another reader took.
long TakeSome(StandardInput* input, Drop drop, std::size_t count, char* scratch,
              std::size_t room) {
#if defined(__linux__)
  if (input->way == InputWay::PipePeek && !input->take_by_reading) {
    if (input->sink == NO_DESCRIPTOR && drop == Drop::IntoSink) {
      input->sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
      input->take_by_reading = input->sink == NO_DESCRIPTOR;
    }
    if (!input->take_by_reading) {
      const int into = drop == Drop::IntoSink ? input->sink : input->peek_into;
      return static_cast<long>(splice(STANDARD_INPUT, nullptr, into, nullptr,
                                      count, SPLICE_F_NONBLOCK));
    }
  }
#else
  static_cast<void>(drop);
#endif
  const std::size_t size = std::min(count, room);
  if (input->way == InputWay::SocketPeek) {
    return static_cast<long>(recv(STANDARD_INPUT, scratch, size, MSG_DONTWAIT));
  }
  pollfd ready = {STANDARD_INPUT, POLLIN, 0};
  if (poll(&ready, 1, 0) == 0) {
    errno = EAGAIN;
    return -1;
  }
  return static_cast<long>(read(STANDARD_INPUT, scratch, size));
}

// Takes count bytes that the readings used out of the input. Fewer is no
// failure: another reader of the same input took them first, which leaves
// the rest inexact but must not fail the run. False when the input failed.
bool TakeUsed(StandardInput* input, Drop drop, std::size_t count, char* scratch,
              std::size_t room) {
  input->peeked = 0;
  while (count > 0) {
    const long taken = TakeSome(input, drop, count, scratch, room);
    if (taken > 0) {
      count -= static_cast<std::size_t>(taken);
    } else if (taken == 0 || WouldBlock()) {
      return true;
    } else if (errno != EINTR) {
      if (input->take_by_reading || !Refused()) {
        return false;
      }
      input->take_by_reading = true;  // splice(2) refused
    }
  }
  return true;
}

// Looks at what the input holds without taking it: a socket through
// MSG_PEEK; a pipe through tee(2), which lays its bytes in the private pipe
// too, from which they are read.
long Peek(const StandardInput* input, char* into, std::size_t size) {
  if (input->way == InputWay::SocketPeek) {
    return Retried([&] {
      return static_cast<long>(recv(STANDARD_INPUT, into, size, MSG_PEEK));
    });
  }
  long teed = -1;
#if defined(__linux__)
  teed = Retried([&] {
    return static_cast<long>(tee(STANDARD_INPUT, input->peek_into, size, 0));
  });
#endif
  for (long got = 0; got < teed;) {
    const long count = static_cast<long>(read(
        input->peek_from, into + got, static_cast<std::size_t>(teed - got)));
    if (count == 0 || (count < 0 && errno != EINTR)) {
      return -1;
    }
    got += std::max(count, 0L);
  }
  return teed;
}

void ClosePeeks(StandardInput* input) {
  for (int* descriptor : {&input->peek_from, &input->peek_into, &input->sink}) {
    if (*descriptor != NO_DESCRIPTOR) {
      close(*descriptor);
      *descriptor = NO_DESCRIPTOR;
    }
  }
}

// A peeked input takes the bytes of the last read, all used, before it
// looks again; where the system refuses the peek, it is read plainly from
// there on.
long Read(void* state, char* into, std::size_t size) {
  auto* input = static_cast<StandardInput*>(state);
  if (input->way == InputWay::Plain) {
    return ReadPlainly(input, into, size);
  }
  if (!TakeUsed(input, Drop::IntoSink, input->peeked, into, size)) {
    return -1;
  }
  const long count = Peek(input, into, size);
  if (count < 0 && Refused()) {
    ClosePeeks(input);
    input->way = InputWay::Plain;
    return ReadPlainly(input, into, size);
  }
  input->peeked = static_cast<std::size_t>(std::max(count, 0L));
  return count;
}

// What one take reads into where nothing is spliced.
constexpr std::size_t TAKE_SCRATCH_SIZE = 4096;

// ESPIPE is what a pipe, a socket or a terminal read plainly answers:
// nothing was lost that could have been kept.
bool GiveBack(void* state, std::size_t count) {
  auto* input = static_cast<StandardInput*>(state);
  if (input->way == InputWay::Plain) {
    return lseek(STANDARD_INPUT, -static_cast<off_t>(count), SEEK_CUR) != -1 ||
           errno == ESPIPE;
  }
  // One splice into the private pipe: a run that never took before opens
  // no sink for it, nor asks whether the input holds the bytes.
  char scratch[TAKE_SCRATCH_SIZE];  // NOLINT(modernize-avoid-c-arrays)
  const bool taken = TakeUsed(input, Drop::IntoOwnPipe,
                              input->peeked - std::min(count, input->peeked),
                              scratch, sizeof scratch);
  ClosePeeks(input);
  return taken;
}

bool StreamSocket() {
  int type = 0;
  socklen_t length = sizeof type;
  return getsockopt(STANDARD_INPUT, SOL_SOCKET, SO_TYPE, &type, &length) == 0 &&
         type == SOCK_STREAM;
}

// A pipe is peeked through a pipe of the reader's own, where Linux has
// tee(2); a socket only if it is a stream, since a short read after a peek
// would drop the rest of a datagram.
InputWay PeekWay(const struct stat& status,
                 [[maybe_unused]] StandardInput* input) {
#if defined(__linux__)
  // NOLINTNEXTLINE(modernize-avoid-c-arrays): pipe2 fills a built-in array
  int ends[2] = {NO_DESCRIPTOR, NO_DESCRIPTOR};
  if (S_ISFIFO(status.st_mode) && pipe2(ends, O_CLOEXEC) == 0) {
    input->peek_from = ends[0];
    input->peek_into = ends[1];
    return InputWay::PipePeek;
  }
#endif
  if (S_ISSOCK(status.st_mode) && StreamSocket()) {
    return InputWay::SocketPeek;
  }
  return InputWay::Plain;
}

void ChooseTheWay(StandardInput* input) {
  struct stat status = {};
  if (fstat(STANDARD_INPUT, &status) != 0) {
    return;  // the read that follows fails and says why
  }
  if (S_ISREG(status.st_mode)) {
    input->read_size = READER_BUFFER_SIZE;
    return;
  }
  if (status.st_blksize > 0) {
    input->read_size = std::min(static_cast<std::size_t>(status.st_blksize),
                                READER_BUFFER_SIZE);
  }
  input->way = PeekWay(status, input);
}

#endif

}  // namespace

ByteSource OpenStandardInput(StandardInput* input) {
  *input = StandardInput{
      STREAM_READ_SIZE, 0,    NO_DESCRIPTOR, NO_DESCRIPTOR, NO_DESCRIPTOR,
      InputWay::Plain,  false};
  ChooseTheWay(input);
  return ByteSource{Read, GiveBack, input};
}
