// Runs the program under test as a child process, with a chosen set-up of its
// standard streams, signals and limits, talks to it as it runs and collects
// what it writes. The environment variable PROGRAM_LAUNCHER, when set, is a
// command put in front of it (valgrind, say), and the emulator that the
// build names for a program of another machine comes next. POSIX only.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class Stream : std::uint8_t {
  Pipe,             // a pipe to or from the test
  Terminal,         // stdin and stdout only: the slave side of one
                    // pseudo-terminal, in canonical mode without echo or
                    // output translation; the test holds the master
  TerminalMaster,   // stdin only: the master side of a pseudo-terminal; the
                    // test writes on the slave, and closing it hangs up
  NonBlockingPipe,  // stdin only: a pipe in non-blocking mode
  File,             // stdout only: a temporary regular file
  Closed,
  DevNull,
  DevFull,     // stdout only: /dev/full, where there is one
  Directory,   // stdin only: the root directory, open for reading
  WriteOnly,   // stdin only: /dev/null, open for writing only
  UnixSocket,  // stdin only: one end of a Unix stream socket pair
  TcpSocket,   // stdin only: a TCP connection over the loopback
};

struct Limit {
  int resource;  // RLIMIT_STACK, RLIMIT_FSIZE, ...
  rlim_t soft;
  rlim_t hard;
};

struct ChildOptions {
  Stream in = Stream::Pipe;
  Stream out = Stream::Pipe;
  std::vector<int> ignored_signals;  // SIGPIPE and SIGXFSZ act by default
  std::vector<Limit> limits;
  // The size of standard input's pipe, where it can be set (Linux); 0 leaves
  // the system's.
  int pipe_size = 0;
  // The test keeps a reader of the child's standard input: Finish then
  // writes the whole feed, and gives what the input still held after the
  // child as the rest.
  bool input_kept = false;
  // Another process reads the child's standard input at the same time.
  bool input_shared = false;
};

// False where the platform lacks what the stream needs.
bool StreamAvailable(Stream stream);

// True when the program runs under an emulator (qemu-user), which the build
// names.
bool ProgramEmulated();

// The words that start the program: the launcher's, the emulator's, then the
// program itself.
std::vector<std::string> ProgramCommand();

// Gives standard input chunk by chunk; an empty chunk ends it. On a terminal
// that only stops the writing: the input ends at the terminal's end-of-file
// character, which the feed sends like any other.
using Feed = std::function<std::string()>;

// A feed that gives text once, then ends.
Feed FeedText(std::string text);

// A running child. Standard error is always a pipe.
struct Child {
  pid_t pid = -1;
  int to_child = -1;    // what is written here reaches its standard input
  int from_child = -1;  // its standard output, when it is a pipe or terminal
  int errors = -1;      // its standard error
  int out_file = -1;    // its standard output, when it is a file
  int kept_input = -1;  // the test's reader of its standard input, if kept
  pid_t sharer = -1;    // the other reader of its standard input, if any
  std::string out;      // what it has written so far
  std::string err;
};

struct ChildResult {
  std::string out;
  std::string err;
  int exit_code = -1;  // -1 when a signal ended the child
  int signal = 0;      // the signal that ended it, if one did
  long max_rss_kib = 0;
  bool timed_out = false;
  std::string rest;  // what its standard input held after it, when kept
};

Child Start(const ChildOptions& options);

// Collects output until it ends with expected. False when the child's output
// ends or the guard deadline passes first.
bool AwaitOutput(Child* child, const std::string& expected);

void Say(const Child& child, const std::string& text);

// Closes the test's end of the child's standard input, or of its output: a
// reader that goes away.
void CloseInput(Child* child);
void CloseOutput(Child* child);

// Writes what feed gives (nothing, with none: the input stays open as it is),
// collects the rest of the output until the child closes it, then reaps the
// child. Each call runs a copy of feed, so the same feed serves many runs. A
// child still running after the guard deadline is killed and reported as timed
// out.
ChildResult Finish(Child* child, const Feed& feed = nullptr);

// Start and Finish in one.
ChildResult RunChild(const ChildOptions& options, const Feed& feed);
