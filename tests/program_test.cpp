// The built program as a separate process, in the situations that need POSIX
// to set up: streams that fail or end in odd ways, input that never ends, a
// terminal, limits and signals. Its output is compared byte for byte.
#include <gtest/gtest.h>
// SIGPIPE and SIGXFSZ, popen and mkstemp are POSIX's, declared in the C
// headers; their C++ forms need hold only ISO C's names.
#include <signal.h>  // NOLINT(modernize-deprecated-headers)
#include <stdio.h>   // NOLINT(modernize-deprecated-headers)
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers)
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "case_name.hpp"
#include "child_process.hpp"
#include "dialogue_cases.hpp"

namespace {

constexpr std::int32_t LOWEST = -2147483647 - 1;

using Values = std::array<std::int32_t, 10>;

constexpr Values ZEROS{};

std::string Prompt(int k) {
  return "\nDame el " + std::to_string(k) + " numero entero: ";
}

// The whole output of a complete run that appended values, in order.
std::string Transcript(const Values& values) {
  std::string out;
  for (int k = 1; k <= 10; ++k) {
    out += Prompt(k);
  }
  out += "\n";
  for (const std::int32_t value : values) {
    out += std::to_string(value) + "\t";
  }
  out += "\n";
  for (const std::int32_t value : values) {
    out += "\nValor desencolado: " + std::to_string(value);
  }
  return out;
}

Values Repeat(std::int32_t value) {
  Values values;
  values.fill(value);
  return values;
}

const std::string ONE_TO_TEN = "1 2 3 4 5 6 7 8 9 10";
const std::string ONE_TO_TEN_OUT = Transcript({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});

const std::string READ_ERROR =
    "PruebaBasica: error al leer la entrada estandar\n";
const std::string WRITE_ERROR =
    "PruebaBasica: error al escribir en la salida estandar\n";
const std::string STACK_ERROR =
    "PruebaBasica: la pila no alcanza para la cola\n";

// Endless input: the program reads what it needs and stops.
Feed Endless(std::string chunk) {
  return [chunk = std::move(chunk)] { return chunk; };
}

// Tens of megabytes of blanks, then a negative number millions of digits
// long, then 7.
Feed HugeInput() {
  constexpr int BLANK_CHUNKS = 32;
  constexpr int DIGIT_CHUNKS = 4;
  constexpr std::size_t CHUNK = 1 << 20;
  return [step = 0]() mutable {
    const int at = step++;
    if (at < BLANK_CHUNKS) {
      std::string blanks(CHUNK, ' ');
      for (std::size_t i = 0; i < CHUNK; i += 61) {
        blanks[i] = (i % 2 == 0) ? '\n' : '\t';
      }
      return blanks;
    }
    if (at < BLANK_CHUNKS + DIGIT_CHUNKS) {
      std::string digits(CHUNK, '9');
      if (at == BLANK_CHUNKS) {
        digits[0] = '-';
      }
      return digits;
    }
    return at == BLANK_CHUNKS + DIGIT_CHUNKS ? std::string(" 7")
                                             : std::string();
  };
}

ChildOptions Streams(Stream in, Stream out = Stream::Pipe) {
  ChildOptions options;
  options.in = in;
  options.out = out;
  return options;
}

// A file that takes this many bytes, no more: the first three prompts and
// part of the fourth.
constexpr rlim_t FILE_SIZE_LIMIT = 100;

// No input, and output to a file that soon stops taking writes.
ChildOptions BothStreamsFailing() {
  ChildOptions options = Streams(Stream::Closed, Stream::File);
  options.ignored_signals = {SIGXFSZ};
  options.limits = {{RLIMIT_FSIZE, FILE_SIZE_LIMIT, FILE_SIZE_LIMIT}};
  return options;
}

struct StreamCase {
  const char* name;
  ChildOptions options;
  Feed feed;             // none: standard input stays open and silent
  std::string out_text;  // what reaches the test of standard output
  std::string err_text;
  int exit_code;
};

// Reports a failing row by its name, not by its bytes.
void PrintTo(const StreamCase& row, std::ostream* os) { *os << row.name; }

const StreamCase STREAM_CASES[] = {
    // Plain ends of input: the remaining readings convert nothing.
    {"InputEmpty", Streams(Stream::DevNull), nullptr, Transcript(ZEROS), "", 0},
    {"EndOfInputOnATerminal", Streams(Stream::Terminal, Stream::Terminal),
     FeedText("5\n\x04"), Transcript(Repeat(5)), "", 0},
    // The end of input is final: a line typed after it is not read.
    {"EndOfInputOnATerminalIsFinal",
     Streams(Stream::Terminal, Stream::Terminal),
     FeedText("5\n\x04"
              "6\n"),
     Transcript(Repeat(5)), "", 0},
    // Input that does not end: the program reads what it needs and stops.
    {"EndlessInput", Streams(Stream::Pipe), Endless("5\n"),
     Transcript(Repeat(5)), "", 0},
    {"EndlessLetters", Streams(Stream::Pipe), Endless("y\n"), Transcript(ZEROS),
     "", 0},
    {"HugeInput", Streams(Stream::Pipe), HugeInput(),
     Transcript({LOWEST, 7, 7, 7, 7, 7, 7, 7, 7, 7}), "", 0},
    // Read errors end the input where they occur, and are reported at the
    // end.
    {"InputClosed", Streams(Stream::Closed), nullptr, Transcript(ZEROS),
     READ_ERROR, 1},
    {"InputIsADirectory", Streams(Stream::Directory), nullptr,
     Transcript(ZEROS), READ_ERROR, 1},
    {"InputOpenForWritingOnly", Streams(Stream::WriteOnly), nullptr,
     Transcript(ZEROS), READ_ERROR, 1},
    {"InputNonBlockingAndEmpty", Streams(Stream::NonBlockingPipe), nullptr,
     Transcript(ZEROS), READ_ERROR, 1},
    {"TerminalHangsUpAfterSomeDigits", Streams(Stream::TerminalMaster),
     FeedText("3 12"), Transcript({3, 12, 12, 12, 12, 12, 12, 12, 12, 12}),
     READ_ERROR, 1},
    // Output that dies ends the run at the first write that fails, without
    // waiting for input.
    {"OutputToAFullDisk", Streams(Stream::Pipe, Stream::DevFull),
     FeedText(ONE_TO_TEN), "", WRITE_ERROR, 1},
    {"OutputToAFullDiskWhileInputStaysOpen",
     Streams(Stream::Pipe, Stream::DevFull), nullptr, "", WRITE_ERROR, 1},
    {"OutputClosed", Streams(Stream::Pipe, Stream::Closed),
     FeedText(ONE_TO_TEN), "", WRITE_ERROR, 1},
    {"BothStreamsFail", BothStreamsFailing(), nullptr,
     Transcript(ZEROS).substr(0, FILE_SIZE_LIMIT), READ_ERROR + WRITE_ERROR, 1},
};

class StreamTest : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamTest, EndsAsTheStateOfItsStreamsRequires) {
  const StreamCase& c = GetParam();
  if (!StreamAvailable(c.options.in) || !StreamAvailable(c.options.out)) {
    GTEST_SKIP() << "the platform has no such stream";
  }
  const ChildResult run = RunChild(c.options, c.feed);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.out, c.out_text);
  EXPECT_EQ(run.err, c.err_text);
  EXPECT_EQ(run.exit_code, c.exit_code);
}

INSTANTIATE_TEST_SUITE_P(, StreamTest, testing::ValuesIn(STREAM_CASES),
                         CaseName<StreamCase>);

// A reader of the output that goes away after the first prompt, while the
// input stays open: the next write fails and the run ends there. With
// SIGPIPE at its default the signal ends it, as it does any Unix tool.
class ReaderGoneTest : public testing::TestWithParam<bool> {};

TEST_P(ReaderGoneTest, EndsAtTheNextWriteWithoutWaitingForInput) {
  const bool ignore_sigpipe = GetParam();
  ChildOptions options;
  if (ignore_sigpipe) {
    options.ignored_signals = {SIGPIPE};
  }
  Child child = Start(options);
  ASSERT_TRUE(AwaitOutput(&child, Prompt(1))) << child.out;
  CloseOutput(&child);
  Say(child, "1\n");
  const ChildResult run = Finish(&child);
  EXPECT_FALSE(run.timed_out);
  if (ignore_sigpipe) {
    EXPECT_EQ(run.err, WRITE_ERROR);
    EXPECT_EQ(run.exit_code, 1);
  } else {
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.signal, SIGPIPE);
  }
}

INSTANTIATE_TEST_SUITE_P(, ReaderGoneTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& row) {
                           return std::string(row.param ? "SigpipeIgnored"
                                                        : "SigpipeDefault");
                         });

// The record needs 400 kB of main's stack. A soft limit below that is raised
// when the hard limit allows, where the stack grows on demand up to the limit
// in force (Linux); where the whole stack is mapped at exec (macOS), nothing
// can be raised. Otherwise the program says so before any output, never a
// silent crash.
struct StackCase {
  const char* name;
  rlim_t soft_kib;
  rlim_t hard_kib;  // 0: the hard limit as the test finds it
  bool runs;
};

void PrintTo(const StackCase& row, std::ostream* os) { *os << row.name; }

#if defined(__linux__)
constexpr bool SOFT_STACK_LIMIT_RAISED = true;
#else
constexpr bool SOFT_STACK_LIMIT_RAISED = false;
#endif

const StackCase STACK_CASES[] = {
    {"SoftLimitBelowTheRecordIsRaised", 300, 0, SOFT_STACK_LIMIT_RAISED},
    {"SmallestSoftLimitIsRaised", 64, 0, SOFT_STACK_LIMIT_RAISED},
    {"SoftLimitRaisedWhereTheHardLimitAllows", 64, 1024,
     SOFT_STACK_LIMIT_RAISED},
    {"HardLimitBelowTheRecordIsReported", 300, 300, false},
    {"SmallestHardLimitIsReported", 64, 64, false},
};

class StackTest : public testing::TestWithParam<StackCase> {};

TEST_P(StackTest, RunsOrSaysWhyItCannot) {
  if (std::getenv("PROGRAM_LAUNCHER") != nullptr) {
    GTEST_SKIP() << "a launcher gives the program a stack of its own";
  }
  const StackCase& c = GetParam();
  constexpr rlim_t KIB = 1024;
  ChildOptions options;
  rlimit found{};
  ASSERT_EQ(getrlimit(RLIMIT_STACK, &found), 0);
  options.limits = {{RLIMIT_STACK, c.soft_kib * KIB,
                     c.hard_kib == 0 ? found.rlim_max : c.hard_kib * KIB}};
  const ChildResult run = RunChild(options, FeedText(ONE_TO_TEN));
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.out, c.runs ? ONE_TO_TEN_OUT : "");
  EXPECT_EQ(run.err, c.runs ? "" : STACK_ERROR);
  EXPECT_EQ(run.exit_code, c.runs ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(, StackTest, testing::ValuesIn(STACK_CASES),
                         CaseName<StackCase>);

#if defined(__linux__)
// The stack's growth into the record also counts against the address-space
// limit, which can leave less room than the stack limit promises (Linux
// enforces that limit; macOS does not). The
// sanitizers reserve terabytes at start and a launcher maps itself too, so
// neither can run under such a limit.
#if defined(__SANITIZE_ADDRESS__)
#define PROGRAM_RESERVES_ADDRESS_SPACE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROGRAM_RESERVES_ADDRESS_SPACE 1
#endif
#endif

class AddressSpaceTest : public testing::Test {
 protected:
  static constexpr rlim_t KIB = 1024;
  static constexpr rlim_t STEP_KIB = 16;
  // Low enough that the dynamic loader runs but cannot map the C library;
  // lower still, the kernel itself gives up on the program.
  static constexpr rlim_t START_KIB = 1024;
  static constexpr rlim_t END_KIB = rlim_t{64} * KIB;
  static constexpr int EXIT_LOADER = 127;

  void SetUp() override {
#if defined(PROGRAM_RESERVES_ADDRESS_SPACE)
    GTEST_SKIP() << "a sanitized program cannot run under an address limit";
#endif
    if (std::getenv("PROGRAM_LAUNCHER") != nullptr) {
      GTEST_SKIP() << "a launcher maps its own code into the program";
    }
  }

  static ChildResult RunUnder(rlim_t soft_kib, rlim_t hard_kib) {
    ChildOptions options;
    options.limits = {{RLIMIT_AS, soft_kib * KIB,
                       hard_kib == 0 ? RLIM_INFINITY : hard_kib * KIB}};
    return RunChild(options, FeedText(ONE_TO_TEN));
  }

  // The lowest limit, in steps, under which the loader fits the program:
  // below it, the loader exits with 127 before the program starts.
  static rlim_t LoaderFloorKib() {
    rlim_t kib = START_KIB;
    while (kib < END_KIB && RunUnder(kib, kib).exit_code == EXIT_LOADER) {
      kib += STEP_KIB;
    }
    return kib;
  }
};

TEST_F(AddressSpaceTest, EachLimitAboveTheLoaderRunsOrSaysWhyItCannot) {
  const rlim_t floor = LoaderFloorKib();
  ASSERT_LT(floor, END_KIB) << "the loader never fitted";
  bool completed = false;
  // Up to well past the first complete run, where the record fits for sure.
  for (rlim_t kib = floor; kib < floor + 2 * KIB; kib += STEP_KIB) {
    const ChildResult run = RunUnder(kib, kib);
    const bool ran = run.exit_code == 0;
    completed = completed || ran;
    EXPECT_EQ(run.signal, 0) << "killed under " << kib << " KiB";
    EXPECT_EQ(run.exit_code, ran ? 0 : 1) << kib << " KiB";
    EXPECT_EQ(run.out, ran ? ONE_TO_TEN_OUT : "") << kib << " KiB";
    EXPECT_EQ(run.err, ran ? "" : STACK_ERROR) << kib << " KiB";
  }
  EXPECT_TRUE(completed) << "no run completed from " << floor << " KiB up";
}

TEST_F(AddressSpaceTest, SoftLimitIsRaisedWhereTheHardLimitAllows) {
  const rlim_t floor = LoaderFloorKib();
  ASSERT_LT(floor, END_KIB) << "the loader never fitted";
  const ChildResult run = RunUnder(floor, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, ONE_TO_TEN_OUT);
}
#endif

TEST(LargeInputTest, MemoryStaysFlatInTheSizeOfTheInput) {
  const ChildResult small_run =
      RunChild(Streams(Stream::Pipe), FeedText("-9 7"));
  const ChildResult huge_run = RunChild(Streams(Stream::Pipe), HugeInput());
  ASSERT_EQ(huge_run.exit_code, 0);
  // 36 MiB went in; holding even a tenth of it would show.
  EXPECT_LT(huge_run.max_rss_kib - small_run.max_rss_kib, 1024)
      << "small run " << small_run.max_rss_kib << " KiB, huge run "
      << huge_run.max_rss_kib << " KiB";
}

// Each prompt must reach the other side before the program waits for its
// number; otherwise the wait for the prompt below never ends.
class PromptTest : public testing::TestWithParam<Stream> {};

TEST_P(PromptTest, EachPromptIsVisibleBeforeTheProgramWaits) {
  Child child = Start(Streams(GetParam(), GetParam()));
  for (int k = 1; k <= 10; ++k) {
    ASSERT_TRUE(AwaitOutput(&child, Prompt(k)))
        << "no prompt " << k << " after: " << child.out;
    Say(child, std::to_string(k * 11) + "\n");
  }
  const ChildResult run = Finish(&child);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, Transcript({11, 22, 33, 44, 55, 66, 77, 88, 99, 110}));
}

INSTANTIATE_TEST_SUITE_P(, PromptTest,
                         testing::Values(Stream::Pipe, Stream::Terminal),
                         [](const testing::TestParamInfo<Stream>& row) {
                           return std::string(row.param == Stream::Terminal
                                                  ? "OnATerminal"
                                                  : "ThroughAPipe");
                         });

// The golden dialogue cases, which CTest feeds from a file, fed through a
// pipe and typed at a terminal. There the input ends at the terminal's
// end-of-file character; a line not ended needs one to be sent, then one
// more to end the input.
class GoldenDialogueTest
    : public testing::TestWithParam<std::tuple<std::string, Stream>> {};

TEST_P(GoldenDialogueTest, WritesTheGoldenOutput) {
  const auto& [name, stream] = GetParam();
  std::string input = DialogueCaseFile(name, ".in");
  if (stream == Stream::Terminal) {
    input += input.empty() || input.back() == '\n' ? "\x04" : "\x04\x04";
  }
  const ChildResult run = RunChild(Streams(stream, stream), FeedText(input));
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.out, DialogueCaseFile(name, ".out"));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_code, 0);
}

INSTANTIATE_TEST_SUITE_P(
    , GoldenDialogueTest,
    testing::Combine(testing::ValuesIn(DialogueCaseNames()),
                     testing::Values(Stream::Pipe, Stream::Terminal)),
    [](const testing::TestParamInfo<std::tuple<std::string, Stream>>& row) {
      return std::get<0>(row.param) +
             (std::get<1>(row.param) == Stream::Terminal ? "_OnATerminal"
                                                         : "_ThroughAPipe");
    });

// A file with text in it, removed at the end of the test.
class InputFile {
 public:
  explicit InputFile(const std::string& text) {
    const int fd = mkstemp(path_.data());
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, text.data(), text.size()),
              static_cast<ssize_t>(text.size()));
    close(fd);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() { unlink(path_.c_str()); }

  [[nodiscard]] const std::string& Path() const { return path_; }

 private:
  std::string path_ = testing::TempDir() + "program_input_XXXXXX";
};

// What cat reads after the program, from the same input: the shell command
// is run as written, with the program (behind its launcher, if any) in the
// place of PROGRAM.
std::string RestForCat(const std::string& command) {
  const char* launcher = std::getenv("PROGRAM_LAUNCHER");
  const std::string program =
      std::string(launcher != nullptr ? launcher : "") + " '" PROGRAM_PATH "'";
  std::string line = command;
  line.replace(line.find("PROGRAM"), std::string("PROGRAM").size(), program);
  // A shell, since the test is the shell's own idiom.
  std::FILE* pipe = popen(line.c_str(), "r");  // NOLINT(cert-env33-c)
  EXPECT_NE(pipe, nullptr);
  if (pipe == nullptr) {
    return {};
  }
  std::string rest;
  for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
    rest.push_back(static_cast<char>(c));
  }
  EXPECT_EQ(pclose(pipe), 0);
  return rest;
}

struct RestCase {
  const char* name;
  std::string input;
  std::string rest;  // what the next reader of the input gets
};

void PrintTo(const RestCase& row, std::ostream* os) { *os << row.name; }

// Past the reader's 64 KiB buffer, twice over; it cannot continue a number.
const std::string FAR_TAIL = [] {
  std::string tail = ";";
  for (int k = 0; tail.size() < 150000; ++k) {
    tail += std::to_string(k) + (k % 7 == 0 ? "\n" : " ");
  }
  return tail;
}();

const RestCase REST_CASES[] = {
    {"TextAfterTheTenthNumber", ONE_TO_TEN + " y mas\n", " y mas\n"},
    {"LetterThatEndedTheTenthReading", ONE_TO_TEN + "x\n", "x\n"},
    {"CharacterThatStoppedEveryReading", "1 2 x 3", "x 3"},
    {"NumbersAfterTheTenth", ONE_TO_TEN + "\n11 12", "\n11 12"},
    {"RestPastTheBuffer", ONE_TO_TEN + FAR_TAIL, FAR_TAIL},
    {"TenthNumberPastTheBuffer",
     std::string(100000, '\t') + ONE_TO_TEN + FAR_TAIL, FAR_TAIL},
    {"TenthNumberEndsWithTheBuffer",
     std::string((std::size_t{64} << 10) - ONE_TO_TEN.size(), ' ') +
         ONE_TO_TEN + " y mas",
     " y mas"},
    {"NothingLeft", ONE_TO_TEN, ""},
};

// From a file, the program gives back what it read past the character that
// ended its tenth reading, so that the next command starts there.
class SeekableInputTest : public testing::TestWithParam<RestCase> {};

TEST_P(SeekableInputTest, LeavesTheRestToTheNextReader) {
  const RestCase& c = GetParam();
  const InputFile file(c.input);
  const std::string rest =
      RestForCat("{ PROGRAM >/dev/null; cat; } < '" + file.Path() + "'");
  EXPECT_EQ(rest.size(), c.rest.size());
  EXPECT_TRUE(rest == c.rest);
}

INSTANTIATE_TEST_SUITE_P(, SeekableInputTest, testing::ValuesIn(REST_CASES),
                         CaseName<RestCase>);

// A file that an earlier reader left part way: the program starts there, and
// gives back from there on.
TEST(SeekableInputOffsetTest, StartsWhereTheLastReaderLeftTheFile) {
  const InputFile file("una linea\n" + ONE_TO_TEN + " y mas\n");
  const std::string rest = RestForCat(
      "{ read -r line; PROGRAM >/dev/null; cat; } < '" + file.Path() + "'");
  EXPECT_EQ(rest, " y mas\n");
}

// A pipe cannot take bytes back, so the program reads it a block at a time
// (a pipe's st_blksize) and takes no more than a block past its last
// number.
TEST(PipedInputTest, TakesLessThanABlockPastTheTenthNumber) {
  std::array<int, 2> ends{};
  ASSERT_EQ(pipe(ends.data()), 0);
  struct stat status = {};
  ASSERT_EQ(fstat(ends[0], &status), 0);
  close(ends[0]);
  close(ends[1]);
  const auto block = static_cast<std::size_t>(status.st_blksize);

  const InputFile file(ONE_TO_TEN + FAR_TAIL);
  const std::string rest =
      RestForCat("cat '" + file.Path() + "' | { PROGRAM >/dev/null; cat; }");
  ASSERT_LE(rest.size(), FAR_TAIL.size());
  EXPECT_GT(rest.size() + block, FAR_TAIL.size());
  EXPECT_TRUE(rest == FAR_TAIL.substr(FAR_TAIL.size() - rest.size()));
}

}  // namespace
