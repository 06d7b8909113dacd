// Whole runs of four programs on the four input shapes: the program, the
// scanf dialogue, the read(2) + vector scan that is the limit of a program
// that looks at every byte, and the pure read(2) copy that looks at none.
// The runs are interleaved, round by round, in an order that turns with each
// round, so that a change in the machine's load falls on all four; the ratios
// are taken within each round. Cpu time (user + system) and peak resident
// memory come from each child's own resource usage. With --cachegrind, each run
// is also counted once in instructions under valgrind, a figure that does not
// depend on the load. --csv writes the medians for bench/plot_shapes.py.
// Linux and the BSDs (wait4).
//
//   shape_runs PROGRAM SCANF_DIALOGUE SCAN_LIMIT READ_COPY [--rounds N]
//              [--size BYTES] [--dir DIR] [--csv FILE] [--cachegrind]
// popen is POSIX's, declared in <stdio.h>; <cstdio> need hold only ISO C's
// names.
#include <stdio.h>  // NOLINT(modernize-deprecated-headers)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ios>
#include <string>
#include <vector>

#include "child_run.hpp"
#include "shapes.hpp"

namespace {

constexpr std::size_t PROGRAMS = 4;
constexpr std::size_t OURS = 0;
constexpr std::size_t SCANF = 1;
constexpr std::size_t LIMIT = 2;
constexpr std::size_t COPY = 3;
constexpr double KIB_PER_MIB = 1024.0;

struct Options {
  std::array<std::string, PROGRAMS> programs;
  int rounds = 21;
  std::size_t size = shapes::DEFAULT_SIZE;
  std::string dir = ".";
  std::string csv;
  bool cachegrind = false;
};

[[noreturn]] void Usage() {
  std::fputs(
      "usage: shape_runs PROGRAM SCANF_DIALOGUE SCAN_LIMIT READ_COPY "
      "[--rounds N] [--size BYTES] [--dir DIR] [--csv FILE] [--cachegrind]\n",
      stderr);
  std::exit(2);
}

Options Parse(int argc, char** argv) {
  Options options;
  std::vector<std::string> words(argv + 1, argv + argc);
  std::size_t positional = 0;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const std::string& word = words[k];
    const bool has_value = k + 1 < words.size();
    if (word == "--cachegrind") {
      options.cachegrind = true;
    } else if (word == "--rounds" && has_value) {
      options.rounds = std::atoi(words[++k].c_str());
    } else if (word == "--size" && has_value) {
      // A size past what this machine can hold counts as none, refused below.
      const unsigned long long bytes =
          std::strtoull(words[++k].c_str(), nullptr, 10);
      options.size = bytes <= SIZE_MAX ? static_cast<std::size_t>(bytes) : 0;
    } else if (word == "--dir" && has_value) {
      options.dir = words[++k];
    } else if (word == "--csv" && has_value) {
      options.csv = words[++k];
    } else if (positional < PROGRAMS && word.rfind("--", 0) != 0) {
      options.programs[positional++] = word;
    } else {
      Usage();
    }
  }
  if (positional != PROGRAMS || options.rounds < 1 || options.size < 1000) {
    Usage();
  }
  return options;
}

std::string InputPath(const Options& options, const Shape& shape) {
  return options.dir + "/" + shape.name + ".txt";
}

// In a child of its own: a child's peak memory counts from the size of the
// parent it was forked from, which must stay small.
void WriteInputs(const Options& options) {
  const pid_t pid = fork();
  if (pid != 0) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || status != 0) {
      std::exit(1);
    }
    return;
  }
  for (const Shape& shape : Shapes()) {
    const std::string text = shape.make(options.size);
    std::ofstream file(InputPath(options, shape), std::ios::binary);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file) {
      std::perror(InputPath(options, shape).c_str());
      std::exit(1);
    }
  }
  std::exit(0);
}

struct ShapeRuns {
  std::array<std::vector<double>, PROGRAMS> cpu;
  std::array<long, PROGRAMS> peak_kib{};
};

void PrintRatio(const ShapeRuns& runs, std::size_t baseline) {
  std::vector<double> ratios;
  ratios.reserve(runs.cpu[OURS].size());
  for (std::size_t k = 0; k < runs.cpu[OURS].size(); ++k) {
    ratios.push_back(runs.cpu[OURS][k] / runs.cpu[baseline][k]);
  }
  std::printf(" **%.2f** (%.2f to %.2f) |", Median(ratios),
              *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()));
}

void PrintTimes(const Options& options, const std::vector<ShapeRuns>& all) {
  std::printf(
      "\n%d rounds, median cpu time (user + sys) in ms; ratios of "
      "PruebaBasica's time, median of the rounds' (lowest to highest)\n\n",
      options.rounds);
  std::printf(
      "| input | PruebaBasica | read copy | scan limit | scanf dialogue "
      "| to the copy | to the limit | to scanf | peak, PruebaBasica "
      "| peak, scanf |\n"
      "|---|---|---|---|---|---|---|---|---|---|\n");
  for (std::size_t s = 0; s < all.size(); ++s) {
    const ShapeRuns& runs = all[s];
    std::printf("| %s |", Shapes()[s].name);
    for (const std::size_t program : {OURS, COPY, LIMIT, SCANF}) {
      std::printf(" %.1f |", Median(runs.cpu[program]) * 1e3);
    }
    PrintRatio(runs, COPY);
    PrintRatio(runs, LIMIT);
    PrintRatio(runs, SCANF);
    std::printf(" %.1f MiB | %.1f MiB |\n",
                static_cast<double>(runs.peak_kib[OURS]) / KIB_PER_MIB,
                static_cast<double>(runs.peak_kib[SCANF]) / KIB_PER_MIB);
  }
}

constexpr std::array<const char*, PROGRAMS> PROGRAM_NAMES{
    "PruebaBasica", "scanf dialogue", "scan limit", "read copy"};

void WriteCsv(const Options& options, const std::vector<ShapeRuns>& all) {
  std::ofstream csv(options.csv);
  csv << "input,program,median_ms,peak_kib\n";
  for (std::size_t s = 0; s < all.size(); ++s) {
    for (std::size_t program = 0; program < PROGRAMS; ++program) {
      csv << Shapes()[s].name << ',' << PROGRAM_NAMES[program] << ','
          << Median(all[s].cpu[program]) * 1e3 << ','
          << all[s].peak_kib[program] << '\n';
    }
  }
}

// Instructions of one run, from cachegrind's summary on standard error.
long long Instructions(const std::string& program, const std::string& input) {
  const std::string command =
      "valgrind --tool=cachegrind --cache-sim=no "
      "--cachegrind-out-file=/dev/null '" +
      program + "' < '" + input + "' 2>&1 >/dev/null";
  // The shell makes the redirections, as the commands in BENCHMARKS.md do.
  std::FILE* pipe = popen(command.c_str(), "r");  // NOLINT(cert-env33-c)
  long long count = -1;
  std::array<char, 256> line{};
  while (pipe != nullptr &&
         std::fgets(line.data(), line.size(), pipe) != nullptr) {
    const char* refs = std::strstr(line.data(), "I   refs:");
    if (refs == nullptr) {
      refs = std::strstr(line.data(), "I refs:");
    }
    if (refs != nullptr) {
      std::string digits;
      for (const char* c = std::strchr(refs, ':') + 1; *c != '\0'; ++c) {
        if (*c >= '0' && *c <= '9') {
          digits += *c;
        }
      }
      count = std::atoll(digits.c_str());
    }
  }
  if (pipe != nullptr) {
    pclose(pipe);
  }
  return count;
}

void PrintInstructions(const Options& options) {
  std::printf(
      "\nInstructions per run (valgrind cachegrind, I refs), in millions\n\n"
      "| input | PruebaBasica | read copy | scan limit | scanf dialogue |\n"
      "|---|---|---|---|---|\n");
  constexpr double MILLION = 1e6;
  for (const Shape& shape : Shapes()) {
    std::printf("| %s |", shape.name);
    for (const std::size_t program : {OURS, COPY, LIMIT, SCANF}) {
      const long long count =
          Instructions(options.programs[program], InputPath(options, shape));
      std::printf(" %.1f |", static_cast<double>(count) / MILLION);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  WriteInputs(options);
  std::vector<ShapeRuns> all(Shapes().size());
  for (int round = 0; round < options.rounds; ++round) {
    for (std::size_t s = 0; s < Shapes().size(); ++s) {
      for (std::size_t turn = 0; turn < PROGRAMS; ++turn) {
        const std::size_t program =
            (static_cast<std::size_t>(round) + turn) % PROGRAMS;
        const Run run =
            RunOnce(options.programs[program], InputPath(options, Shapes()[s]));
        all[s].cpu[program].push_back(run.cpu_seconds);
        all[s].peak_kib[program] =
            std::max(all[s].peak_kib[program], run.peak_kib);
      }
    }
  }
  for (const Shape& shape : Shapes()) {
    std::printf("%s: %s\n", shape.name, shape.what);
  }
  PrintTimes(options, all);
  if (!options.csv.empty()) {
    WriteCsv(options, all);
  }
  if (options.cachegrind) {
    PrintInstructions(options);
  }
  return 0;
}
