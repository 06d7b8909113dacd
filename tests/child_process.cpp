#include "child_process.hpp"

#include <arpa/inet.h>  // IWYU pragma: keep (htonl, by POSIX)
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
// SIGPIPE and kill, fileno, posix_openpt and its kin are POSIX's, declared
// in the C headers; their C++ forms need hold only ISO C's names.
#include <signal.h>  // NOLINT(modernize-deprecated-headers)
#include <stdio.h>   // NOLINT(modernize-deprecated-headers)
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers)
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "program_emulator.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Generous, so that a slow launcher such as valgrind never trips it; it
// only keeps a hung child from hanging the suite.
constexpr std::chrono::seconds GUARD_DEADLINE{120};

// Always full where it exists; macOS, for one, has no such device.
constexpr const char* DEV_FULL = "/dev/full";

// The status a shell gives a command it could not run.
constexpr int EXEC_FAILED = 127;

// ru_maxrss counts bytes on macOS, KiB elsewhere; there is nothing to ask
// the platform for it but its name.
#if defined(__APPLE__)
constexpr long RSS_UNITS_PER_KIB = 1024;
#else
constexpr long RSS_UNITS_PER_KIB = 1;
#endif

// The signals whose default action a test may ask to ignore; the child gets
// one or the other explicitly, whatever the test process does with them.
constexpr std::array<int, 2> SETTABLE_SIGNALS{SIGPIPE, SIGXFSZ};

[[noreturn]] void Die(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

void Check(bool ok, const char* what) {
  if (!ok) {
    Die(what);
  }
}

void CloseFd(int* fd) {
  if (*fd >= 0) {
    close(*fd);
    *fd = -1;
  }
}

// With one of our own standard descriptors closed, a new descriptor could
// take its number, and the child's dup2 onto it would keep close-on-exec.
void KeepStandardDescriptorsOpen() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) == -1) {
      Check(open("/dev/null", O_RDWR) == fd, "open /dev/null");
    }
  }
}

void SetCloseOnExec(int fd) {
  Check(fcntl(fd, F_SETFD, FD_CLOEXEC) == 0, "fcntl F_SETFD");
}

int OpenFile(const char* path, int flags) {
  const int fd = open(path, flags | O_CLOEXEC);
  Check(fd >= 0, path);
  return fd;
}

// Both ends of a new pseudo-terminal, the slave in the modes of Stream.
std::pair<int, int> OpenTerminal() {
  // POSIX defines only these two flags for it, and some platforms refuse any
  // other.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  Check(master >= 0, "posix_openpt");
  SetCloseOnExec(master);
  Check(grantpt(master) == 0 && unlockpt(master) == 0, "grantpt");
  const int slave = OpenFile(ptsname(master), O_RDWR | O_NOCTTY);
  termios modes{};
  Check(tcgetattr(slave, &modes) == 0, "tcgetattr");
  modes.c_iflag = ICRNL;
  modes.c_oflag = 0;
  modes.c_lflag = ICANON;
  Check(tcsetattr(slave, TCSANOW, &modes) == 0, "tcsetattr");
  return {master, slave};
}

// Both ends of a new Unix stream socket pair, close-on-exec.
std::pair<int, int> OpenSocketPair() {
  std::array<int, 2> ends{};
  Check(socketpair(AF_UNIX, SOCK_STREAM, 0, ends.data()) == 0, "socketpair");
  SetCloseOnExec(ends[0]);
  SetCloseOnExec(ends[1]);
  return {ends[0], ends[1]};
}

// Both ends of a new TCP connection over the loopback, close-on-exec: the
// accepted end first.
std::pair<int, int> OpenTcpConnection() {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  Check(listener >= 0, "socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast)
  auto* named = reinterpret_cast<sockaddr*>(&address);
  // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
  Check(bind(listener, named, length) == 0 && listen(listener, 1) == 0 &&
            getsockname(listener, named, &length) == 0,
        "listen on the loopback");
  const int client = socket(AF_INET, SOCK_STREAM, 0);
  Check(client >= 0 && connect(client, named, length) == 0, "connect");
  const int server = accept(listener, nullptr, nullptr);
  Check(server >= 0, "accept");
  close(listener);
  SetCloseOnExec(server);
  SetCloseOnExec(client);
  return {server, client};
}

// Indexes of the child's standard streams, as std::size_t for the plan.
constexpr std::size_t IN = STDIN_FILENO;
constexpr std::size_t OUT = STDOUT_FILENO;
constexpr std::size_t ERR = STDERR_FILENO;

// The descriptors the child takes as its standard streams (-1: closed), and
// the test's ends of them.
struct Plan {
  std::array<int, 3> child{-1, -1, -1};
  Child parent;
};

// Both ends close-on-exec, with the file status flags given (O_NONBLOCK).
std::array<int, 2> OpenPipe(int flags) {
  std::array<int, 2> ends{};
#if HAVE_PIPE2
  Check(pipe2(ends.data(), O_CLOEXEC | flags) == 0, "pipe2");
#else
  // Not atomic, but the tests start their children from one thread only, so
  // no fork comes between.
  Check(pipe(ends.data()) == 0, "pipe");
  for (const int end : ends) {
    SetCloseOnExec(end);
    Check(fcntl(end, F_SETFL, fcntl(end, F_GETFL) | flags) == 0,
          "fcntl F_SETFL");
  }
#endif
  return ends;
}

// The test's end of the child's stream target, when that is a pipe.
int* ParentEnd(Child* parent, std::size_t target) {
  if (target == IN) {
    return &parent->to_child;
  }
  return target == OUT ? &parent->from_child : &parent->errors;
}

void PlanPipe(Plan* plan, std::size_t target, int flags) {
  const std::array<int, 2> ends = OpenPipe(flags);
  const bool input = target == IN;
  plan->child[target] = input ? ends[0] : ends[1];
  *ParentEnd(&plan->parent, target) = input ? ends[1] : ends[0];
}

void PlanStream(Plan* plan, std::size_t target, Stream stream) {
  const bool input = target == IN;
  switch (stream) {
    case Stream::Pipe:
      PlanPipe(plan, target, 0);
      break;
    case Stream::NonBlockingPipe:
      PlanPipe(plan, target, O_NONBLOCK);
      break;
    case Stream::Terminal:
      // Standard output shares the terminal that standard input opened.
      if (input) {
        const auto [master, slave] = OpenTerminal();
        plan->child[target] = slave;
        plan->parent.to_child = master;
      }
      plan->child[OUT] = plan->child[IN];
      plan->parent.from_child = plan->parent.to_child;
      break;
    case Stream::TerminalMaster: {
      const auto [master, slave] = OpenTerminal();
      plan->child[target] = master;
      plan->parent.to_child = slave;
      break;
    }
    case Stream::File: {
      std::FILE* file = std::tmpfile();
      Check(file != nullptr, "tmpfile");
      plan->parent.out_file = dup(fileno(file));
      std::fclose(file);
      Check(plan->parent.out_file >= 0, "dup");
      plan->child[target] = plan->parent.out_file;
      break;
    }
    case Stream::Closed:
      break;
    case Stream::DevNull:
      plan->child[target] = OpenFile("/dev/null", input ? O_RDONLY : O_WRONLY);
      break;
    case Stream::DevFull:
      plan->child[target] = OpenFile(DEV_FULL, O_WRONLY);
      break;
    case Stream::Directory:
      plan->child[target] = OpenFile("/", O_RDONLY | O_DIRECTORY);
      break;
    case Stream::WriteOnly:
      plan->child[target] = OpenFile("/dev/null", O_WRONLY);
      break;
    case Stream::UnixSocket:
    case Stream::TcpSocket: {
      const auto [theirs, ours] =
          stream == Stream::UnixSocket ? OpenSocketPair() : OpenTcpConnection();
      plan->child[target] = theirs;
      plan->parent.to_child = ours;
      break;
    }
  }
}

// What the options ask of the child's standard input beyond its stream:
// its pipe's size, a reader kept by the test, another process reading it.
void PlanInputSharing(Plan* plan, const ChildOptions& options) {
  const int input = plan->child[IN];
#if defined(F_SETPIPE_SZ)
  if (options.pipe_size != 0) {
    Check(fcntl(input, F_SETPIPE_SZ, options.pipe_size) >= options.pipe_size,
          "fcntl F_SETPIPE_SZ");
  }
#endif
  if (options.input_kept) {
    plan->parent.kept_input = fcntl(input, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    Check(plan->parent.kept_input >= 0, "fcntl F_DUPFD_CLOEXEC");
  }
  if (!options.input_shared) {
    return;
  }
  // cat, which every POSIX system has, reads it to its end; every other
  // descriptor of the test's is close-on-exec, so that it holds no writer.
  plan->parent.sharer = fork();
  Check(plan->parent.sharer >= 0, "fork");
  if (plan->parent.sharer == 0) {
    const int discard = open("/dev/null", O_WRONLY);
    if (discard < 0 || dup2(input, STDIN_FILENO) != STDIN_FILENO ||
        dup2(discard, STDOUT_FILENO) != STDOUT_FILENO) {
      _exit(EXEC_FAILED);
    }
    execlp("cat", "cat", static_cast<char*>(nullptr));
    _exit(EXEC_FAILED);
  }
}

// Between fork and exec: only async-signal-safe calls.
[[noreturn]] void BecomeProgram(const ChildOptions& options, const Plan& plan,
                                char* const* argv) {
  for (std::size_t target = IN; target <= ERR; ++target) {
    const int fd = plan.child[target];
    const int number = static_cast<int>(target);
    if (fd < 0) {
      close(number);
    } else if (dup2(fd, number) != number) {
      _exit(EXEC_FAILED);
    }
  }
  for (const int signal : SETTABLE_SIGNALS) {
    std::signal(signal, SIG_DFL);
  }
  for (const int signal : options.ignored_signals) {
    std::signal(signal, SIG_IGN);
  }
  for (const Limit& limit : options.limits) {
    const rlimit value{limit.soft, limit.hard};
    if (setrlimit(limit.resource, &value) != 0) {
      _exit(EXEC_FAILED);
    }
  }
  execvp(argv[0], argv);
  _exit(EXEC_FAILED);
}

// After the fork the test keeps only its own ends; one descriptor may stand
// for two of the child's streams.
void CloseChildEnds(Plan* plan) {
  for (const int number : plan->child) {
    if (number < 0 || number == plan->parent.out_file) {
      continue;
    }
    for (int& same : plan->child) {
      if (same == number) {
        same = -1;
      }
    }
    close(number);
  }
}

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// The test's end of the child's standard input. On a terminal that is also
// where its output comes from, so only the writing stops.
void StopWriting(Child* child) {
  if (child->to_child == child->from_child) {
    child->to_child = -1;
  } else {
    CloseFd(&child->to_child);
  }
}

// Standard input still to be written: the current chunk and how far it got.
struct Pending {
  const Feed* feed = nullptr;
  std::string chunk;
  std::size_t written = 0;
};

// Fetches the next chunk once the last one is out; ends the child's input
// when the feed ends.
void Refill(Child* child, Pending* pending) {
  if (pending->feed == nullptr || !*pending->feed || child->to_child < 0 ||
      pending->written < pending->chunk.size()) {
    return;
  }
  pending->chunk = (*pending->feed)();
  pending->written = 0;
  if (pending->chunk.empty()) {
    pending->feed = nullptr;
    StopWriting(child);
  }
}

void WriteSome(Child* child, Pending* pending) {
  const ssize_t n =
      write(child->to_child, pending->chunk.data() + pending->written,
            pending->chunk.size() - pending->written);
  if (n > 0) {
    pending->written += static_cast<std::size_t>(n);
  } else if (errno != EAGAIN) {
    pending->feed = nullptr;  // the child no longer reads
    StopWriting(child);
  }
}

// A read of whatever the child wrote; at its end (a pseudo-terminal reports
// EIO once the child has gone) the descriptor is closed, as a reader that
// goes away closes it.
void Collect(Child* child, int* from, std::string* sink) {
  std::array<char, 1 << 16> buffer;
  const ssize_t n = read(*from, buffer.data(), buffer.size());
  if (n > 0) {
    sink->append(buffer.data(), static_cast<std::size_t>(n));
    return;
  }
  if (n < 0 && errno == EAGAIN) {
    return;
  }
  if (from == &child->from_child) {
    CloseOutput(child);
  } else {
    CloseFd(from);
  }
}

bool WritesPending(const Child& child, const Pending& pending) {
  return child.to_child >= 0 && pending.written < pending.chunk.size();
}

// The one loop that moves bytes between the test and the child: writes
// what is pending without blocking, so that neither side can stall, and
// collects both outputs. Runs until done holds or both outputs have ended;
// false when the deadline passes first.
bool Pump(Child* child, Pending* pending, const std::function<bool()>& done,
          Clock::time_point deadline) {
  while (!done() && (child->from_child >= 0 || child->errors >= 0)) {
    Refill(child, pending);
    const bool writing = WritesPending(*child, *pending);
    const bool shared = child->to_child == child->from_child;
    std::array<pollfd, 3> fds{{
        {writing && !shared ? child->to_child : -1, POLLOUT, 0},
        {child->from_child,
         static_cast<short>(POLLIN | (writing && shared ? POLLOUT : 0)), 0},
        {child->errors, POLLIN, 0},
    }};
    const int ready = poll(fds.data(), fds.size(), MillisecondsLeft(deadline));
    if (ready == 0) {
      return false;
    }
    Check(ready > 0 || errno == EINTR, "poll");
    if (((fds[0].revents | fds[1].revents) & POLLOUT) != 0 ||
        (fds[0].revents & (POLLERR | POLLHUP)) != 0) {
      WriteSome(child, pending);
    }
    if ((fds[1].revents & ~POLLOUT) != 0) {
      Collect(child, &child->from_child, &child->out);
    }
    if (fds[2].revents != 0) {
      Collect(child, &child->errors, &child->err);
    }
  }
  return true;
}

// After the child: writes the rest of the feed, and collects what the
// test's reader of the child's input finds there, up to its end.
std::string CollectRest(Child* child, Pending* pending,
                        Clock::time_point deadline) {
  std::string rest;
  while (child->kept_input >= 0) {
    Refill(child, pending);
    const bool writing = WritesPending(*child, *pending);
    std::array<pollfd, 2> fds{{
        {writing ? child->to_child : -1, POLLOUT, 0},
        {child->kept_input, POLLIN, 0},
    }};
    const int ready = poll(fds.data(), fds.size(), MillisecondsLeft(deadline));
    if (ready == 0) {
      break;
    }
    Check(ready > 0 || errno == EINTR, "poll");
    if (fds[0].revents != 0) {
      WriteSome(child, pending);
    }
    if (fds[1].revents != 0) {
      Collect(child, &child->kept_input, &rest);
    }
  }
  CloseFd(&child->kept_input);
  return rest;
}

std::string ReadWhole(int fd) {
  std::string text;
  std::array<char, 1 << 16> buffer;
  for (off_t at = 0;;) {
    const ssize_t n = pread(fd, buffer.data(), buffer.size(), at);
    Check(n >= 0, "pread");
    if (n == 0) {
      return text;
    }
    text.append(buffer.data(), static_cast<std::size_t>(n));
    at += n;
  }
}

}  // namespace

bool ProgramEmulated() { return PROGRAM_EMULATOR[0] != nullptr; }

std::vector<std::string> ProgramCommand() {
  std::vector<std::string> words;
  if (const char* launcher = std::getenv("PROGRAM_LAUNCHER")) {
    std::istringstream split(launcher);
    for (std::string word; split >> word;) {
      words.push_back(word);
    }
  }
  // A launcher that brings the emulator itself gets it only once.
  const bool emulator_launched =
      ProgramEmulated() &&
      std::find(words.begin(), words.end(), PROGRAM_EMULATOR[0]) != words.end();
  for (const char* const* word = PROGRAM_EMULATOR;
       *word != nullptr && !emulator_launched; ++word) {
    words.emplace_back(*word);
  }
  words.emplace_back(PROGRAM_PATH);
  return words;
}

bool StreamAvailable(Stream stream) {
  return stream != Stream::DevFull || access(DEV_FULL, W_OK) == 0;
}

Feed FeedText(std::string text) {
  return [text = std::move(text)]() mutable { return std::exchange(text, {}); };
}

Child Start(const ChildOptions& options) {
  // The test writes to children that may have gone.
  std::signal(SIGPIPE, SIG_IGN);
  KeepStandardDescriptorsOpen();
  Plan plan;
  PlanStream(&plan, IN, options.in);
  PlanInputSharing(&plan, options);
  if (options.out != Stream::Terminal || options.in != Stream::Terminal) {
    PlanStream(&plan, OUT, options.out);
  }
  PlanStream(&plan, ERR, Stream::Pipe);
  std::vector<std::string> words = ProgramCommand();
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);

  const pid_t pid = fork();
  Check(pid >= 0, "fork");
  if (pid == 0) {
    BecomeProgram(options, plan, argv.data());
  }
  CloseChildEnds(&plan);
  Child child = plan.parent;
  child.pid = pid;
  for (const int fd : {child.to_child, child.from_child, child.errors}) {
    if (fd >= 0) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
  }
  return child;
}

bool AwaitOutput(Child* child, const std::string& expected) {
  const auto ends_with_expected = [child, &expected] {
    const std::string& text = child->out;
    return text.size() >= expected.size() &&
           text.compare(text.size() - expected.size(), expected.size(),
                        expected) == 0;
  };
  Pending nothing;
  Pump(child, &nothing, ends_with_expected, Clock::now() + GUARD_DEADLINE / 4);
  return ends_with_expected();
}

void Say(const Child& child, const std::string& text) {
  // The descriptor does not block, but a few bytes always fit.
  Check(write(child.to_child, text.data(), text.size()) ==
            static_cast<ssize_t>(text.size()),
        "write to child");
}

void CloseInput(Child* child) { StopWriting(child); }

void CloseOutput(Child* child) {
  if (child->to_child == child->from_child) {
    child->to_child = -1;
  }
  CloseFd(&child->from_child);
}

ChildResult Finish(Child* child, const Feed& feed) {
  // A copy of its own, so that a feed in a table of cases serves every run.
  const Feed own = feed;
  Pending pending;
  pending.feed = &own;
  ChildResult result;
  result.timed_out = !Pump(
      child, &pending, [] { return false; }, Clock::now() + GUARD_DEADLINE);
  if (result.timed_out) {
    kill(child->pid, SIGKILL);
  }
  if (result.timed_out || child->kept_input < 0) {
    CloseInput(child);
  }
  CloseOutput(child);
  CloseFd(&child->errors);
  int status = 0;
  rusage usage{};
  Check(wait4(child->pid, &status, 0, &usage) == child->pid, "wait4");
  result.rest = CollectRest(child, &pending, Clock::now() + GUARD_DEADLINE);
  CloseInput(child);
  if (child->sharer > 0) {
    Check(waitpid(child->sharer, nullptr, 0) == child->sharer, "waitpid");
  }
  if (child->out_file >= 0) {
    child->out = ReadWhole(child->out_file);
    CloseFd(&child->out_file);
  }
  result.out = std::move(child->out);
  result.err = std::move(child->err);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  result.max_rss_kib = usage.ru_maxrss / RSS_UNITS_PER_KIB;
  return result;
}

ChildResult RunChild(const ChildOptions& options, const Feed& feed) {
  Child child = Start(options);
  return Finish(&child, feed);
}
