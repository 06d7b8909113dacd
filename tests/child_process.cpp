#include "child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Generous, so that a slow launcher such as valgrind never trips it; it
// only keeps a hung child from hanging the suite.
constexpr std::chrono::seconds GUARD_DEADLINE{120};

// The status a shell gives a command it could not run.
constexpr int EXEC_FAILED = 127;

[[noreturn]] void Die(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

void Check(bool ok, const char* what) {
  if (!ok) {
    Die(what);
  }
}

// With one of our own standard descriptors closed, a new pipe could take its
// number and be lost in the child's set-up; keep all three open.
void KeepStandardDescriptorsOpen() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) == -1) {
      Check(open("/dev/null", O_RDWR) == fd, "open /dev/null");
    }
  }
}

std::vector<std::string> ProgramCommand() {
  std::vector<std::string> words;
  if (const char* launcher = std::getenv("PROGRAM_LAUNCHER")) {
    std::istringstream split(launcher);
    for (std::string word; split >> word;) {
      words.push_back(word);
    }
  }
  words.emplace_back(PROGRAM_PATH);
  return words;
}

std::vector<char*> Argv(std::vector<std::string>& words) {
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  return argv;
}

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

void CloseFd(int* fd) {
  if (*fd >= 0) {
    close(*fd);
    *fd = -1;
  }
}

// Sets up the child's descriptor target; for a pipe, returns the parent's
// end in *parent_end.
void SetUpStream(posix_spawn_file_actions_t* actions, int target,
                 StreamSetup setup, int* parent_end, int* child_end) {
  const bool input = target == STDIN_FILENO;
  switch (setup) {
    case StreamSetup::Pipe: {
      int ends[2];
      Check(pipe2(ends, O_CLOEXEC) == 0, "pipe2");
      *parent_end = input ? ends[1] : ends[0];
      *child_end = input ? ends[0] : ends[1];
      posix_spawn_file_actions_adddup2(actions, *child_end, target);
      break;
    }
    case StreamSetup::Closed:
      posix_spawn_file_actions_addclose(actions, target);
      break;
    case StreamSetup::DevNull:
      posix_spawn_file_actions_addopen(actions, target, "/dev/null",
                                       input ? O_RDONLY : O_WRONLY, 0);
      break;
    case StreamSetup::DevFull:
      posix_spawn_file_actions_addopen(actions, target, "/dev/full", O_WRONLY,
                                       0);
      break;
  }
}

struct Pipes {
  int in = -1;
  int out = -1;
  int err = -1;
};

pid_t Spawn(const ChildOptions& options, Pipes* pipes) {
  KeepStandardDescriptorsOpen();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  Pipes child;
  SetUpStream(&actions, STDIN_FILENO, options.in, &pipes->in, &child.in);
  SetUpStream(&actions, STDOUT_FILENO, options.out, &pipes->out, &child.out);
  SetUpStream(&actions, STDERR_FILENO, StreamSetup::Pipe, &pipes->err,
              &child.err);
  std::vector<std::string> words = ProgramCommand();
  std::vector<char*> argv = Argv(words);
  pid_t pid = -1;
  const int failed =
      posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  CloseFd(&child.in);
  CloseFd(&child.out);
  CloseFd(&child.err);
  errno = failed;
  Check(failed == 0, "posix_spawnp");
  return pid;
}

// Standard input still to be written: the current chunk and how far it got.
struct Pending {
  std::string chunk;
  std::size_t written = 0;
};

// Fetches the next chunk once the last one is out; closes the child's input
// when the feed ends.
void Refill(const Feed& feed, Pending* pending, int* in) {
  if (*in >= 0 && pending->written == pending->chunk.size()) {
    pending->chunk = feed ? feed() : std::string();
    pending->written = 0;
    if (pending->chunk.empty()) {
      CloseFd(in);
    }
  }
}

void WriteSome(Pending* pending, int* in) {
  const ssize_t n = write(*in, pending->chunk.data() + pending->written,
                          pending->chunk.size() - pending->written);
  if (n > 0) {
    pending->written += static_cast<std::size_t>(n);
  } else if (errno != EAGAIN) {
    CloseFd(in);  // the child no longer reads
  }
}

void Collect(int* from, std::string* sink) {
  std::array<char, 1 << 16> buffer;
  const ssize_t n = read(*from, buffer.data(), buffer.size());
  if (n > 0) {
    sink->append(buffer.data(), static_cast<std::size_t>(n));
  } else {
    CloseFd(from);
  }
}

// Moves bytes between the parent and the child until the child closes its
// output, writing input without blocking so that neither side can stall.
bool Pump(const ChildOptions& options, Pipes* pipes, ChildResult* result) {
  if (pipes->in >= 0) {
    fcntl(pipes->in, F_SETFL, O_NONBLOCK);
  }
  Pending pending;
  const auto deadline = Clock::now() + GUARD_DEADLINE;
  while (pipes->out >= 0 || pipes->err >= 0) {
    Refill(options.feed, &pending, &pipes->in);
    std::array<pollfd, 3> fds{{{pipes->in, POLLOUT, 0},
                               {pipes->out, POLLIN, 0},
                               {pipes->err, POLLIN, 0}}};
    const int ready = poll(fds.data(), fds.size(), MillisecondsLeft(deadline));
    if (ready == 0) {
      return false;
    }
    Check(ready > 0 || errno == EINTR, "poll");
    if (fds[0].revents != 0) {
      WriteSome(&pending, &pipes->in);
    }
    if (fds[1].revents != 0) {
      Collect(&pipes->out, &result->out);
    }
    if (fds[2].revents != 0) {
      Collect(&pipes->err, &result->err);
    }
  }
  return true;
}

int ExitCode(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

Feed FeedText(std::string text) {
  return [text = std::move(text)]() mutable { return std::exchange(text, {}); };
}

ChildResult RunChild(const ChildOptions& options) {
  std::signal(SIGPIPE, SIG_IGN);
  Pipes pipes;
  const pid_t pid = Spawn(options, &pipes);
  ChildResult result;
  result.timed_out = !Pump(options, &pipes, &result);
  if (result.timed_out) {
    kill(pid, SIGKILL);
  }
  CloseFd(&pipes.in);
  CloseFd(&pipes.out);
  CloseFd(&pipes.err);
  int status = 0;
  rusage usage{};
  Check(wait4(pid, &status, 0, &usage) == pid, "wait4");
  result.exit_code = ExitCode(status);
  result.max_rss_kib = usage.ru_maxrss;
  return result;
}

Conversation StartOnPipes() {
  std::signal(SIGPIPE, SIG_IGN);
  Pipes pipes;
  Conversation child;
  child.pid = Spawn(ChildOptions{}, &pipes);
  child.to_child = pipes.in;
  child.from_child = pipes.out;
  // Nothing is expected there, and a pipe holds far more than a few lines.
  child.errors = pipes.err;
  return child;
}

Conversation StartOnTerminal() {
  std::signal(SIGPIPE, SIG_IGN);
  // Canonical input without echo, and output as written: what the test
  // reads back is exactly what the program wrote.
  termios modes{};
  modes.c_iflag = ICRNL;
  modes.c_cflag = CS8 | CREAD;
  modes.c_lflag = ICANON;
  modes.c_cc[VEOF] = 4;
  modes.c_cc[VMIN] = 1;
  cfsetispeed(&modes, B38400);
  cfsetospeed(&modes, B38400);
  std::vector<std::string> words = ProgramCommand();
  std::vector<char*> argv = Argv(words);
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, &modes, nullptr);
  Check(pid >= 0, "forkpty");
  if (pid == 0) {
    execvp(argv[0], argv.data());
    _exit(EXEC_FAILED);
  }
  Conversation child;
  child.pid = pid;
  child.to_child = master;
  child.from_child = master;
  return child;
}

namespace {

// One read of whatever the child has written; false at its end (a
// pseudo-terminal reports EIO once the child has gone) or at the deadline.
bool ReadChunk(int fd, Clock::time_point deadline, std::string* transcript) {
  pollfd watched{fd, POLLIN, 0};
  if (poll(&watched, 1, MillisecondsLeft(deadline)) <= 0) {
    return false;
  }
  std::array<char, 1 << 12> buffer;
  const ssize_t n = read(fd, buffer.data(), buffer.size());
  if (n <= 0) {
    return false;
  }
  transcript->append(buffer.data(), static_cast<std::size_t>(n));
  return true;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool AwaitOutput(const Conversation& child, const std::string& expected,
                 std::string* transcript) {
  const auto deadline = Clock::now() + GUARD_DEADLINE / 4;
  while (!EndsWith(*transcript, expected)) {
    if (!ReadChunk(child.from_child, deadline, transcript)) {
      return false;
    }
  }
  return true;
}

void Say(const Conversation& child, const std::string& text) {
  Check(write(child.to_child, text.data(), text.size()) ==
            static_cast<ssize_t>(text.size()),
        "write to child");
}

int Finish(Conversation* child, std::string* transcript) {
  const auto deadline = Clock::now() + GUARD_DEADLINE;
  while (ReadChunk(child->from_child, deadline, transcript)) {
  }
  if (Clock::now() >= deadline) {
    kill(child->pid, SIGKILL);
  }
  if (child->to_child != child->from_child) {
    CloseFd(&child->to_child);
  }
  CloseFd(&child->from_child);
  CloseFd(&child->errors);
  int status = 0;
  Check(waitpid(child->pid, &status, 0) == child->pid, "waitpid");
  return ExitCode(status);
}
