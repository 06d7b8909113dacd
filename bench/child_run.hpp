// One whole run of a program as a child process, timed by the child's own
// resource usage (wait4), for the programs that time whole runs. Linux and
// the BSDs.
#pragma once

#include <fcntl.h>
// rusage's full type, and timeval: <sys/wait.h> names rusage only.
#include <sys/resource.h>  // NOLINT(misc-include-cleaner)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

struct Run {
  double cpu_seconds = 0;  // user + system
  long peak_kib = 0;
};

inline double Seconds(const timeval& time) {
  constexpr double MICROSECONDS = 1e6;
  return static_cast<double>(time.tv_sec) +
         (static_cast<double>(time.tv_usec) / MICROSECONDS);
}

// cat writing the file input into a new pipe, whose reading end it returns;
// its pid goes to *writer. Exits when it cannot be started.
inline int CatThroughAPipe(const std::string& input, pid_t* writer) {
  int ends[2] = {-1, -1};  // NOLINT(modernize-avoid-c-arrays)
  *writer = pipe(ends) == 0 ? fork() : -1;
  if (*writer < 0) {
    std::perror("cat through a pipe");
    std::exit(1);
  }
  if (*writer == 0) {
    close(ends[0]);
    if (dup2(ends[1], STDOUT_FILENO) < 0) {
      _exit(127);
    }
    execlp("cat", "cat", input.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ends[1]);
  return ends[0];
}

// One run of program with input on its standard input (the file itself,
// or, piped, a pipe that cat writes it into) and its output thrown away;
// exits when it cannot be run or fails. Only the program is timed.
inline Run RunOnce(const std::string& program, const std::string& input,
                   bool piped = false) {
  pid_t writer = -1;
  const int pipe_end = piped ? CatThroughAPipe(input, &writer) : -1;
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = piped ? pipe_end : open(input.c_str(), O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || dup2(in, STDIN_FILENO) < 0 ||
        dup2(out, STDOUT_FILENO) < 0) {
      _exit(127);
    }
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (piped) {
    close(pipe_end);
  }
  int status = 0;
  rusage usage{};
  const bool ran = pid >= 0 && wait4(pid, &status, 0, &usage) == pid &&
                   WIFEXITED(status) && WEXITSTATUS(status) == 0;
  int written = 0;
  if (!ran || (piped && (waitpid(writer, &written, 0) != writer ||
                         !WIFEXITED(written) || WEXITSTATUS(written) != 0))) {
    std::fprintf(stderr, "%s < %s failed\n", program.c_str(), input.c_str());
    std::exit(1);
  }
  return {Seconds(usage.ru_utime) + Seconds(usage.ru_stime), usage.ru_maxrss};
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle]
                                : (values[middle - 1] + values[middle]) / 2;
}
