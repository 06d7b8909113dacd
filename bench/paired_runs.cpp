// Whole runs of a program beside a baseline on one input, paired: each round
// runs both the same number of times, in an order that turns with each
// round, and the ratio of their cpu times (user + system, from each child's
// own resource usage) is taken within the round, so that a change in the
// machine's load falls on both. Prints the median of the rounds' ratios,
// with the lowest and the highest, each program's median cpu time of a run
// and its peak resident memory. With --pipe, each run reads the input
// through a pipe that cat writes it into, and only the reader is timed.
// Linux and the BSDs (wait4).
//
//   paired_runs INPUT PROGRAM BASELINE [--rounds N] [--runs M] [--pipe]
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "child_run.hpp"

namespace {

struct Options {
  std::string input;
  std::array<std::string, 2> programs;
  int rounds = 21;
  int runs = 200;
  bool piped = false;
};

[[noreturn]] void Usage() {
  std::fputs(
      "usage: paired_runs INPUT PROGRAM BASELINE [--rounds N] [--runs M] "
      "[--pipe]\n",
      stderr);
  std::exit(2);
}

Options Parse(int argc, char** argv) {
  Options options;
  std::vector<std::string> positional;
  for (int k = 1; k < argc; ++k) {
    const std::string word = argv[k];
    const bool has_value = k + 1 < argc;
    if (word == "--pipe") {
      options.piped = true;
    } else if (word == "--rounds" && has_value) {
      options.rounds = std::atoi(argv[++k]);
    } else if (word == "--runs" && has_value) {
      options.runs = std::atoi(argv[++k]);
    } else if (word.rfind("--", 0) != 0) {
      positional.push_back(word);
    } else {
      Usage();
    }
  }
  if (positional.size() != 3 || options.rounds < 1 || options.runs < 1) {
    Usage();
  }
  options.input = positional[0];
  options.programs = {positional[1], positional[2]};
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  std::array<std::vector<double>, 2> cpu;
  std::array<long, 2> peak_kib{};
  std::vector<double> ratios;
  for (int round = 0; round < options.rounds; ++round) {
    std::array<double, 2> total{};
    for (std::size_t turn = 0; turn < 2; ++turn) {
      const std::size_t program = (static_cast<std::size_t>(round) + turn) % 2;
      for (int run = 0; run < options.runs; ++run) {
        const Run once =
            RunOnce(options.programs[program], options.input, options.piped);
        total[program] += once.cpu_seconds;
        peak_kib[program] = std::max(peak_kib[program], once.peak_kib);
      }
      cpu[program].push_back(total[program] / options.runs);
    }
    ratios.push_back(total[0] / total[1]);
  }
  constexpr double MICROSECONDS = 1e6;
  std::printf(
      "%d rounds of %d runs each: ratio of cpu time %.3f (%.3f to %.3f)\n",
      options.rounds, options.runs, Median(ratios),
      *std::min_element(ratios.begin(), ratios.end()),
      *std::max_element(ratios.begin(), ratios.end()));
  for (std::size_t program = 0; program < 2; ++program) {
    std::printf("%s: %.0f us a run, peak %ld KiB\n",
                options.programs[program].c_str(),
                Median(cpu[program]) * MICROSECONDS, peak_kib[program]);
  }
  return 0;
}
