// Runs the program under test as a child process, with a chosen set-up of its
// standard streams, and collects what it writes. The environment variable
// PROGRAM_LAUNCHER, when set, is a command put in front of it (valgrind, say).
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

enum class StreamSetup { Pipe, Closed, DevNull, DevFull };

// Gives standard input chunk by chunk; an empty chunk ends it.
using Feed = std::function<std::string()>;

// A feed that gives text once, then ends.
Feed FeedText(std::string text);

struct ChildOptions {
  StreamSetup in = StreamSetup::Pipe;
  StreamSetup out = StreamSetup::Pipe;
  Feed feed;  // read only when in is a pipe; none means empty input
};

struct ChildResult {
  std::string out;
  std::string err;
  int exit_code = -1;  // -1 when a signal ended the child
  long max_rss_kib = 0;
  bool timed_out = false;
};

// Runs the child to its end; a child still running after the guard deadline
// is killed and reported as timed out. Standard error is always a pipe.
ChildResult RunChild(const ChildOptions& options);

// A child that is talked to as it runs: on a pipe pair, or on a
// pseudo-terminal that neither echoes nor translates line ends.
struct Conversation {
  pid_t pid = -1;
  int to_child = -1;
  int from_child = -1;
  int errors = -1;  // the child's standard error, on pipes only
};

Conversation StartOnPipes();
Conversation StartOnTerminal();

// Reads from the child into *transcript until it ends with expected. False
// when the child ends or the guard deadline passes first.
bool AwaitOutput(const Conversation& child, const std::string& expected,
                 std::string* transcript);

void Say(const Conversation& child, const std::string& text);

// Reads the rest of the child's output into *transcript, then reaps it;
// returns its exit code (-1 when a signal ended it).
int Finish(Conversation* child, std::string* transcript);
