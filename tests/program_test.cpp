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
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Dialogue.hpp"
#include "DialogueText.hpp"
#include "NumberReader.hpp"
#include "TADColaEst.hpp"
#include "case_name.hpp"
#include "child_process.hpp"
#include "dialogue_cases.hpp"

// For the test of a pipe that cannot be looked into, which Linux lacks.
#if !defined(__linux__)
#include <sys/stat.h>

#include <array>
#endif

namespace {

// The golden cases that whole runs here are checked against: ten zeros, ten
// 4s, 1 to 10 (its input too), out-of-range numbers saturated, and an early
// end that repeats the last number.
const std::string ZEROS_OUT = DialogueCaseFile("EmptyInputAppendsZero", ".out");
const std::string FOURS_OUT =
    DialogueCaseFile("LetterAfterTheFirstNumberRepeatsIt", ".out");
const std::string ONE_TO_TEN_IN = DialogueCaseFile("OneToTen", ".in");
const std::string ONE_TO_TEN_OUT = DialogueCaseFile("OneToTen", ".out");
const std::string SATURATED_OUT =
    DialogueCaseFile("OutOfRangeNumbersSaturate", ".out");
const std::string EARLY_END_OUT =
    DialogueCaseFile("EarlyEndRepeatsTheLastNumber", ".out");

// The prompt before reading k, as the program words it.
std::string Prompt(std::int32_t k) {
  const int length = std::snprintf(nullptr, 0, DIALOGUE_PROMPT, k);
  std::string prompt(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(prompt.data(), prompt.size(), DIALOGUE_PROMPT, k);
  prompt.pop_back();  // the terminating null
  return prompt;
}

const std::string READ_ERROR = DIALOGUE_READ_ERROR;
const std::string WRITE_ERROR = DIALOGUE_WRITE_ERROR;
const std::string STACK_ERROR = PROGRAM_STACK_ERROR;

// Endless input: the program reads what it needs and stops.
Feed Endless(std::string chunk) {
  return [chunk = std::move(chunk)] { return chunk; };
}

enum class Run : std::uint8_t { None, Blanks, Digits, Zeros };

// A MiB of the run, or nothing.
std::string MebibyteOf(Run run) {
  constexpr std::size_t MIB = std::size_t{1} << 20;
  std::string text;
  switch (run) {
    case Run::None:
      break;
    case Run::Blanks:
      // Mostly spaces, each other blank among them.
      text.assign(MIB, ' ');
      for (std::size_t i = 0; i < MIB; i += 61) {
        text[i] = "\t\n\r\v\f"[i / 61 % 5];
      }
      break;
    case Run::Digits:
      text.resize(MIB);
      for (std::size_t i = 0; i < MIB; ++i) {
        text[i] = "0123456789"[(i + 1) % 10];
      }
      break;
    case Run::Zeros:
      text.assign(MIB, '0');
      break;
  }
  return text;
}

// Some 34 MiB, a MiB at a time, whose values are those of the golden case
// OutOfRangeNumbersSaturate: before each number 2 MiB of blanks; the first
// six numbers millions of digits long, by turns unsigned and negative; the
// seventh a plus sign and millions of zeros before its 1.
Feed HugeInput() {
  constexpr int RUN_MIB = 2;
  struct Number {
    const char* sign;
    Run run;           // RUN_MIB of it after the sign
    const char* last;  // what ends the number after the run
  };
  const Number numbers[] = {
      {"", Run::Digits, ""},  {"-", Run::Digits, ""}, {"", Run::Digits, ""},
      {"-", Run::Digits, ""}, {"", Run::Digits, ""},  {"-", Run::Digits, ""},
      {"+", Run::Zeros, "1"}, {"", Run::None, "2"},   {"", Run::None, "3"},
      {"", Run::None, "4"},
  };
  // Each chunk is its text, then a MiB of its run.
  std::vector<std::pair<std::string, Run>> chunks;
  for (const Number& number : numbers) {
    for (int k = 0; k < RUN_MIB; ++k) {
      chunks.emplace_back("", Run::Blanks);
    }
    for (int k = 0; number.run != Run::None && k < RUN_MIB; ++k) {
      chunks.emplace_back(k == 0 ? number.sign : "", number.run);
    }
    if (*number.last != '\0') {
      chunks.emplace_back(number.last, Run::None);
    }
  }
  return [chunks = std::move(chunks), next = std::size_t{0}]() mutable {
    if (next == chunks.size()) {
      return std::string();
    }
    const auto& [text, run] = chunks[next++];
    return text + MebibyteOf(run);
  };
}

// Text that comes once, after the program has started waiting for it.
Feed Late(std::string text) {
  return [text = std::move(text)]() mutable {
    if (!text.empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return std::exchange(text, {});
  };
}

ChildOptions Streams(Stream in, Stream out = Stream::Pipe) {
  ChildOptions options;
  options.in = in;
  options.out = out;
  return options;
}

// A file that takes this many bytes, no more: half of a whole run's output.
const std::size_t FILE_SIZE_LIMIT = ZEROS_OUT.size() / 2;

// No input, and output to a file that soon stops taking writes.
ChildOptions BothStreamsFailing() {
  ChildOptions options = Streams(Stream::Closed, Stream::File);
  options.ignored_signals = {SIGXFSZ};
  const auto limit = static_cast<rlim_t>(FILE_SIZE_LIMIT);
  options.limits = {{RLIMIT_FSIZE, limit, limit}};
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
    {"InputEmpty", Streams(Stream::DevNull), nullptr, ZEROS_OUT, "", 0},
    {"EndOfInputOnATerminal", Streams(Stream::Terminal, Stream::Terminal),
     FeedText("4\n\x04"), FOURS_OUT, "", 0},
    // The end of input is final: a line typed after it is not read.
    {"EndOfInputOnATerminalIsFinal",
     Streams(Stream::Terminal, Stream::Terminal),
     FeedText("4\n\x04"
              "6\n"),
     FOURS_OUT, "", 0},
    // Input that does not end: the program reads what it needs and stops.
    {"EndlessInput", Streams(Stream::Pipe), Endless("4\n"), FOURS_OUT, "", 0},
    {"EndlessLetters", Streams(Stream::Pipe), Endless("y\n"), ZEROS_OUT, "", 0},
    {"HugeInput", Streams(Stream::Pipe), HugeInput(), SATURATED_OUT, "", 0},
    // Read errors end the input where they occur, and are reported at the
    // end.
    {"InputClosed", Streams(Stream::Closed), nullptr, ZEROS_OUT, READ_ERROR, 1},
    {"InputIsADirectory", Streams(Stream::Directory), nullptr, ZEROS_OUT,
     READ_ERROR, 1},
    {"InputOpenForWritingOnly", Streams(Stream::WriteOnly), nullptr, ZEROS_OUT,
     READ_ERROR, 1},
    // A non-blocking input that has nothing yet is waited on.
    {"InputNonBlockingWriterStartsLate", Streams(Stream::NonBlockingPipe),
     Late(ONE_TO_TEN_IN), ONE_TO_TEN_OUT, "", 0},
    // The digits of the last number reached the program before the hang-up.
    {"TerminalHangsUpAfterSomeDigits", Streams(Stream::TerminalMaster),
     FeedText("1 2 3"), EARLY_END_OUT, READ_ERROR, 1},
    // Output that dies ends the run at the first write that fails, without
    // waiting for input.
    {"OutputToAFullDisk", Streams(Stream::Pipe, Stream::DevFull),
     FeedText(ONE_TO_TEN_IN), "", WRITE_ERROR, 1},
    {"OutputToAFullDiskWhileInputStaysOpen",
     Streams(Stream::Pipe, Stream::DevFull), nullptr, "", WRITE_ERROR, 1},
    {"OutputClosed", Streams(Stream::Pipe, Stream::Closed),
     FeedText(ONE_TO_TEN_IN), "", WRITE_ERROR, 1},
    {"BothStreamsFail", BothStreamsFailing(), nullptr,
     ZEROS_OUT.substr(0, static_cast<std::size_t>(FILE_SIZE_LIMIT)),
     READ_ERROR + WRITE_ERROR, 1},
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
struct SigpipeCase {
  const char* name;
  bool ignored;
};

void PrintTo(const SigpipeCase& row, std::ostream* os) { *os << row.name; }

const SigpipeCase SIGPIPE_CASES[] = {
    {"SigpipeIgnored", true},
    {"SigpipeDefault", false},
};

class ReaderGoneTest : public testing::TestWithParam<SigpipeCase> {};

TEST_P(ReaderGoneTest, EndsAtTheNextWriteWithoutWaitingForInput) {
  const bool ignore_sigpipe = GetParam().ignored;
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

INSTANTIATE_TEST_SUITE_P(, ReaderGoneTest, testing::ValuesIn(SIGPIPE_CASES),
                         CaseName<SigpipeCase>);

constexpr rlim_t KIB = 1024;

// Why the tests of the stack and address-space limits skip under qemu-user:
// it accepts the limits that are set for the program, and by it, but applies
// none, so those tests would pass without testing anything.
constexpr const char* EMULATOR_IGNORES_LIMITS =
    "qemu-user does not apply the resource limits of the program it runs";

// The record needs its size of main's stack. A soft limit below that is
// raised when the hard limit allows, where the stack grows on demand up to
// the limit in force (Linux); where the whole stack is mapped at exec
// (macOS), nothing can be raised. Otherwise the program says so before any
// output, never a silent crash.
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

constexpr rlim_t RECORD_KIB = sizeof(StaticQueue) / KIB;
// Below the record, but most of it.
constexpr rlim_t BELOW_THE_RECORD_KIB = RECORD_KIB * 3 / 4;
// The smallest stack limit that the tests set.
constexpr rlim_t SMALLEST_KIB = 64;
// The record, the program's margin below it and the rest of the stack,
// with room to spare.
constexpr rlim_t ROOM_FOR_THE_RECORD_KIB = (2 * RECORD_KIB) + (KIB / 4);
static_assert(SMALLEST_KIB < BELOW_THE_RECORD_KIB,
              "the smallest limit is below the record too");

const StackCase STACK_CASES[] = {
    {"SoftLimitBelowTheRecordIsRaised", BELOW_THE_RECORD_KIB, 0,
     SOFT_STACK_LIMIT_RAISED},
    {"SmallestSoftLimitIsRaised", SMALLEST_KIB, 0, SOFT_STACK_LIMIT_RAISED},
    {"SoftLimitRaisedWhereTheHardLimitAllows", SMALLEST_KIB,
     ROOM_FOR_THE_RECORD_KIB, SOFT_STACK_LIMIT_RAISED},
    {"HardLimitBelowTheRecordIsReported", BELOW_THE_RECORD_KIB,
     BELOW_THE_RECORD_KIB, false},
    {"SmallestHardLimitIsReported", SMALLEST_KIB, SMALLEST_KIB, false},
};

class StackTest : public testing::TestWithParam<StackCase> {};

TEST_P(StackTest, RunsOrSaysWhyItCannot) {
  if (std::getenv("PROGRAM_LAUNCHER") != nullptr) {
    GTEST_SKIP() << "a launcher gives the program a stack of its own";
  }
  const StackCase& c = GetParam();
  if (ProgramEmulated()) {
    GTEST_SKIP() << EMULATOR_IGNORES_LIMITS;
  }
  ChildOptions options;
  rlimit found{};
  ASSERT_EQ(getrlimit(RLIMIT_STACK, &found), 0);
  options.limits = {{RLIMIT_STACK, c.soft_kib * KIB,
                     c.hard_kib == 0 ? found.rlim_max : c.hard_kib * KIB}};
  const ChildResult run = RunChild(options, FeedText(ONE_TO_TEN_IN));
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
    if (ProgramEmulated()) {
      GTEST_SKIP() << EMULATOR_IGNORES_LIMITS;
    }
  }

  static ChildResult RunUnder(rlim_t soft_kib, rlim_t hard_kib) {
    ChildOptions options;
    options.limits = {{RLIMIT_AS, soft_kib * KIB,
                       hard_kib == 0 ? RLIM_INFINITY : hard_kib * KIB}};
    return RunChild(options, FeedText(ONE_TO_TEN_IN));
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
  for (rlim_t kib = floor; kib < floor + ROOM_FOR_THE_RECORD_KIB + KIB;
       kib += STEP_KIB) {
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
  if (ProgramEmulated()) {
    GTEST_SKIP() << "the emulator's own memory hides the program's";
  }
  const ChildResult small_run =
      RunChild(Streams(Stream::Pipe), FeedText("-9 7"));
  const ChildResult huge_run = RunChild(Streams(Stream::Pipe), HugeInput());
  ASSERT_EQ(huge_run.exit_code, 0);
  // Some 34 MiB went in, in runs of 2 MiB: holding even one would show.
  EXPECT_LT(huge_run.max_rss_kib - small_run.max_rss_kib, 1024)
      << "small run " << small_run.max_rss_kib << " KiB, huge run "
      << huge_run.max_rss_kib << " KiB";
}

// The two ways a person's answers reach the program.
struct Channel {
  const char* name;
  Stream stream;  // both standard input and standard output
};

void PrintTo(const Channel& row, std::ostream* os) { *os << row.name; }

const Channel CHANNELS[] = {
    {"ThroughAPipe", Stream::Pipe},
    {"OnATerminal", Stream::Terminal},
};

// Each prompt must reach the other side before the program waits for its
// number; otherwise the wait for the prompt below never ends.
class PromptTest : public testing::TestWithParam<Channel> {};

TEST_P(PromptTest, EachPromptIsVisibleBeforeTheProgramWaits) {
  const Stream stream = GetParam().stream;
  Child child = Start(Streams(stream, stream));
  for (std::int32_t k = 1; k <= READINGS; ++k) {
    ASSERT_TRUE(AwaitOutput(&child, Prompt(k)))
        << "no prompt " << k << " after: " << child.out;
    Say(child, std::to_string(k) + "\n");
  }
  const ChildResult run = Finish(&child);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, ONE_TO_TEN_OUT);
}

INSTANTIATE_TEST_SUITE_P(, PromptTest, testing::ValuesIn(CHANNELS),
                         CaseName<Channel>);

// One golden dialogue case through one channel.
struct GoldenCase {
  std::string name;
  std::string dialogue;  // the golden case
  Stream stream;
};

void PrintTo(const GoldenCase& row, std::ostream* os) { *os << row.name; }

std::vector<GoldenCase> GoldenCases() {
  std::vector<GoldenCase> cases;
  for (const std::string& dialogue : DialogueCaseNames()) {
    for (const Channel& channel : CHANNELS) {
      cases.push_back(
          {dialogue + "_" + channel.name, dialogue, channel.stream});
    }
  }
  return cases;
}

// The golden dialogue cases, which CTest feeds from a file, fed through a
// pipe and typed at a terminal. There the input ends at the terminal's
// end-of-file character; a line not ended needs one to be sent, then one
// more to end the input.
class GoldenDialogueTest : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenDialogueTest, WritesTheGoldenOutput) {
  const GoldenCase& c = GetParam();
  std::string input = DialogueCaseFile(c.dialogue, ".in");
  if (c.stream == Stream::Terminal) {
    input += input.empty() || input.back() == '\n' ? "\x04" : "\x04\x04";
  }
  const ChildResult run =
      RunChild(Streams(c.stream, c.stream), FeedText(input));
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.out, DialogueCaseFile(c.dialogue, ".out"));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_code, 0);
}

INSTANTIATE_TEST_SUITE_P(, GoldenDialogueTest, testing::ValuesIn(GoldenCases()),
                         CaseName<GoldenCase>);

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
// is run as written, with the program (behind its launcher and its emulator,
// if any) in the place of PROGRAM.
std::string RestForCat(const std::string& command) {
  std::string program;
  for (const std::string& word : ProgramCommand()) {
    program += " '" + word + "'";
  }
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

// The ten numbers with nothing after the last, so that what a case adds
// follows the tenth number at once.
const std::string ONE_TO_TEN = "1 2 3 4 5 6 7 8 9 10";

// Past the reader's buffer, twice over; it cannot continue a number.
const std::string FAR_TAIL = [] {
  std::string tail = ";";
  for (int k = 0; tail.size() < 2 * READER_BUFFER_SIZE + 1; ++k) {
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
     std::string(READER_BUFFER_SIZE + (READER_BUFFER_SIZE / 2), '\t') +
         ONE_TO_TEN + FAR_TAIL,
     FAR_TAIL},
    {"TenthNumberEndsWithTheBuffer",
     std::string(READER_BUFFER_SIZE - ONE_TO_TEN.size(), ' ') + ONE_TO_TEN +
         " y mas",
     " y mas"},
    {"TenthNumberAcrossTheBuffersEnd",
     std::string(READER_BUFFER_SIZE - ONE_TO_TEN.size() + 1, ' ') + ONE_TO_TEN +
         " y mas",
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

// The streams that keep the rest for the next reader: on Linux pipes of
// every size and stream sockets; elsewhere sockets alone, since no other
// system can look into a pipe without taking from it.
struct KeptStream {
  const char* name;
  Stream stream;
  int pipe_size;  // 0: the system's
};

void PrintTo(const KeptStream& row, std::ostream* os) { *os << row.name; }

constexpr int PAGE = 4096;
constexpr int MEBIBYTE = 1 << 20;

const KeptStream KEPT_STREAMS[] = {
#if defined(__linux__)
    {"Pipe", Stream::Pipe, 0},
    {"PipeOfOnePage", Stream::Pipe, PAGE},
    {"PipeOfAMebibyte", Stream::Pipe, MEBIBYTE},
#endif
    {"UnixSocket", Stream::UnixSocket, 0},
    {"TcpConnection", Stream::TcpSocket, 0},
};

ChildOptions KeptInput(const KeptStream& kept) {
  ChildOptions options = Streams(kept.stream);
  options.pipe_size = kept.pipe_size;
  options.input_kept = true;
  return options;
}

struct RestThroughCase {
  std::string name;
  RestCase rest;
  KeptStream kept;
};

void PrintTo(const RestThroughCase& row, std::ostream* os) { *os << row.name; }

std::vector<RestThroughCase> RestThroughCases() {
  std::vector<RestThroughCase> cases;
  for (const RestCase& rest : REST_CASES) {
    for (const KeptStream& kept : KEPT_STREAMS) {
      cases.push_back({std::string(rest.name) + "_" + kept.name, rest, kept});
    }
  }
  return cases;
}

// Through a stream that can be looked into, the program takes only what
// its readings used: the rest stays there, as it stays in a file.
class RestThroughStreamTest : public testing::TestWithParam<RestThroughCase> {};

TEST_P(RestThroughStreamTest, LeavesTheRestToTheNextReader) {
  const RestThroughCase& c = GetParam();
  const ChildResult run = RunChild(KeptInput(c.kept), FeedText(c.rest.input));
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.rest.size(), c.rest.rest.size());
  EXPECT_TRUE(run.rest == c.rest.rest);
}

INSTANTIATE_TEST_SUITE_P(, RestThroughStreamTest,
                         testing::ValuesIn(RestThroughCases()),
                         CaseName<RestThroughCase>);

// A run of blanks before a number: mostly one or a few, now and then past a
// page or past a whole pipe.
std::string RandomBlanks(std::mt19937* random) {
  const std::size_t lengths[] = {1, 3, 5000, 70000};
  const std::size_t most =
      lengths[std::uniform_int_distribution<std::size_t>(0, 3)(*random)];
  std::string blanks(
      std::uniform_int_distribution<std::size_t>(1, most)(*random), ' ');
  for (char& blank : blanks) {
    blank = " \t\n\r\v\f"[(*random)() % 6];
  }
  return blanks;
}

// Ten numbers of value 1 to 10, each perhaps with a plus sign and leading
// zeros, after blanks; then a character that ends the tenth, and a tail of
// any length, either of which may look like more numbers.
RestCase RandomCase(std::mt19937* random) {
  RestCase c{"random", "", ""};
  for (int k = 1; k <= 10; ++k) {
    c.input += RandomBlanks(random);
    if ((*random)() % 4 == 0) {
      c.input += '+';
    }
    c.input += std::string((*random)() % 3, '0') + std::to_string(k);
  }
  c.rest = " \n;x-+"[(*random)() % 6];
  const std::size_t tails[] = {0, 10, 5000, 300000};
  const std::size_t tail = std::uniform_int_distribution<std::size_t>(
      0, tails[(*random)() % 4])(*random);
  for (std::size_t k = 0; k < tail; ++k) {
    c.rest += " 0123456789\n-+y"[(*random)() % 15];
  }
  c.input += c.rest;
  return c;
}

// The text in pieces of random sizes, from one byte to many pages, with
// now and then a pause, so that the program's reads meet every cut.
Feed InRandomPieces(std::string text, std::uint32_t seed) {
  return [text = std::move(text), at = std::size_t{0},
          random = std::mt19937(seed)]() mutable {
    const std::size_t sizes[] = {1, 16, PAGE, 3 * MEBIBYTE / 16};
    const std::size_t most = sizes[random() % 4];
    const std::size_t size =
        std::min(text.size() - at,
                 std::uniform_int_distribution<std::size_t>(1, most)(random));
    if (random() % 8 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 500));
    }
    std::string piece = text.substr(at, size);
    at += size;
    return piece;
  };
}

class RandomPiecesTest : public testing::TestWithParam<KeptStream> {};

// Random cases, each written in random pieces: the output is the ten
// numbers', and the rest is exact.
TEST_P(RandomPiecesTest, GiveTheOutputAndTheExactRest) {
  constexpr std::uint32_t CASES = 12;
  for (std::uint32_t seed = 1; seed <= CASES; ++seed) {
    std::mt19937 random(seed);
    const RestCase c = RandomCase(&random);
    const ChildResult run =
        RunChild(KeptInput(GetParam()), InRandomPieces(c.input, seed));
    EXPECT_FALSE(run.timed_out) << "seed " << seed;
    EXPECT_TRUE(run.out == ONE_TO_TEN_OUT) << "seed " << seed;
    EXPECT_EQ(run.err, "") << "seed " << seed;
    EXPECT_EQ(run.exit_code, 0) << "seed " << seed;
    EXPECT_EQ(run.rest.size(), c.rest.size()) << "seed " << seed;
    EXPECT_TRUE(run.rest == c.rest) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(, RandomPiecesTest, testing::ValuesIn(KEPT_STREAMS),
                         CaseName<KeptStream>);

// Another process reads the same input at once, taking bytes between the
// program's look and its take: the rest cannot be exact then, but the run
// ends as any other, with the output of what it read. Every number it can
// read there is 0, however the bytes are shared.
TEST(SharedInputTest, ARunThatSharesItsInputEndsWell) {
  constexpr int RUNS = 20;
  std::string zeros;
  for (int k = 0; k < PAGE / 2; ++k) {
    zeros += "0 ";
  }
  ChildOptions options = Streams(Stream::Pipe);
  options.input_shared = true;
  for (int k = 0; k < RUNS; ++k) {
    const ChildResult run = RunChild(options, Endless(zeros));
    EXPECT_FALSE(run.timed_out) << "run " << k;
    EXPECT_EQ(run.out, ZEROS_OUT) << "run " << k;
    EXPECT_EQ(run.err, "") << "run " << k;
    EXPECT_EQ(run.exit_code, 0) << "run " << k;
  }
}

#if !defined(__linux__)
// Where a pipe cannot be looked into, the program reads it a block at a
// time (a pipe's st_blksize) and takes no more than a block past its last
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
#endif

}  // namespace
