#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "NumberReader.hpp"
#include "StandardInput.hpp"
#include "case_name.hpp"
#include "memory_source.hpp"

#if !defined(_WIN32)
#include <fcntl.h>
// sigaction and SIGALRM are POSIX's, declared in <signal.h>; <csignal> need
// hold only ISO C's names.
#include <signal.h>  // NOLINT(modernize-deprecated-headers)
// mkstemp is POSIX's, declared in <stdlib.h>.
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers)
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#endif

namespace {

constexpr std::int32_t UNTOUCHED = 77;
constexpr std::int32_t LOWEST = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t HIGHEST = std::numeric_limits<std::int32_t>::max();

struct ReadCase {
  const char* name;
  std::string input;
  bool converted;
  std::int32_t value;  // UNTOUCHED when the reading must not store
  std::string rest;    // what the reading leaves unconsumed
};

// Reports a failing row by its name, not by its bytes.
void PrintTo(const ReadCase& row, std::ostream* os) { *os << row.name; }

// Runs past one buffer, so that they end after a refill.
const std::size_t LONG_RUN = READER_BUFFER_SIZE + 1000;

// Blanks that fill a whole read but for the last count bytes, so that what
// follows them is cut by the end of the read.
std::string BlanksBeforeTheLast(std::size_t count) {
  std::string blanks(READER_BUFFER_SIZE - count, ' ');
  return blanks;
}

const ReadCase READ_CASES[] = {
    {"PlainNumber", "42 rest", true, 42, " rest"},
    {"SkipsEveryKindOfWhiteSpace", " \t\n\v\f\r-17x", true, -17, "x"},
    {"PlusSign", "+8", true, 8, ""},
    {"LeadingZeros", "007\n", true, 7, "\n"},
    {"OnlyZeros", "000", true, 0, ""},
    {"NegativeZero", "-0", true, 0, ""},
    {"StopsAtASignAfterDigits", "5-3", true, 5, "-3"},
    {"StopsAtADot", "12.5", true, 12, ".5"},
    {"LetterStays", "abc", false, UNTOUCHED, "abc"},
    {"HighByteStays",
     "\xA0"
     "1",
     false, UNTOUCHED,
     "\xA0"
     "1"},
    {"NulByteStays",
     std::string("\0"
                 "1",
                 2),
     false, UNTOUCHED,
     std::string("\0"
                 "1",
                 2)},
    {"EndOfInput", "", false, UNTOUCHED, ""},
    {"OnlyBlanks", " \n\t ", false, UNTOUCHED, ""},
    {"LoneSignAtTheEnd", "-", false, UNTOUCHED, ""},
    {"LoneSignIsConsumed", "- 5", false, UNTOUCHED, " 5"},
    {"SecondSignStays", "+-5", false, UNTOUCHED, "-5"},
    {"Highest", "2147483647", true, HIGHEST, ""},
    {"Lowest", "-2147483648", true, LOWEST, ""},
    {"TenDigitsBelowTheCap", "1000000000 ", true, 1000000000, " "},
    {"TenDigitsAboveTheCap", "9999999999 ", true, HIGHEST, " "},
    {"OneAboveHighestSaturates", "2147483648 1", true, HIGHEST, " 1"},
    {"OneBelowLowestSaturates", "-2147483649 1", true, LOWEST, " 1"},
    {"ElevenDigitsSaturate", "10000000000", true, HIGHEST, ""},
    {"HugeNumberIsReadWhole", "99999999999999999999999999999x", true, HIGHEST,
     "x"},
    {"HugeNegativeIsReadWhole", "-18446744073709551617 ", true, LOWEST, " "},
    {"ManyLeadingZerosDoNotOverflow", "-000000000000000000002147483648", true,
     LOWEST, ""},
    {"BlanksPastABuffer", std::string(LONG_RUN, ' ') + "\v-9 ", true, -9, " "},
    {"DigitsPastABuffer", "-1" + std::string(LONG_RUN, '0') + "x", true, LOWEST,
     "x"},
    {"ZerosPastABuffer", std::string(LONG_RUN, '0') + "12;", true, 12, ";"},
    {"ZerosToTheEnd", "+" + std::string(LONG_RUN, '0'), true, 0, ""},
    {"BlanksToTheEnd", std::string(LONG_RUN, '\n'), false, UNTOUCHED, ""},
    {"NumberAcrossAReadsEnd", BlanksBeforeTheLast(3) + "-123456 ", true,
     -123456, " "},
    {"SignAtAReadsEnd", BlanksBeforeTheLast(1) + "-7;", true, -7, ";"},
    {"ZerosAcrossAReadsEnd", BlanksBeforeTheLast(2) + "00042x", true, 42, "x"},
    {"TenDigitsAcrossAReadsEnd", BlanksBeforeTheLast(5) + "2147483648 ", true,
     HIGHEST, " "},
};

// How the input is cut into reads: each read takes the next size in turn
// (0: a whole buffer), so that numbers, signs and blank runs are split.
struct Cuts {
  const char* name;
  std::vector<std::size_t> sizes;
};

void PrintTo(const Cuts& row, std::ostream* os) { *os << row.name; }

const Cuts CUTS[] = {
    {"Whole", {0}},
    {"ByteByByte", {1}},
    {"InPairs", {2}},
    {"UnevenReads", {3, 1, 7, 2, 5}},
    {"SmallAndWhole", {1, 0}},
};

class NumberReaderTest
    : public testing::TestWithParam<std::tuple<ReadCase, Cuts>> {};

TEST_P(NumberReaderTest, ReadsOneNumberAndLeavesTheRest) {
  const auto& [c, cuts] = GetParam();
  // Value-initialised: the reader's buffer stays off the test's stack.
  const auto reader = std::make_unique<NumberReader>();
  MemorySource memory{};
  OpenReader(reader.get(), OpenMemory(&memory, c.input.data(), c.input.size(),
                                      cuts.sizes.data(), cuts.sizes.size()));
  std::int32_t value = UNTOUCHED;
  EXPECT_EQ(ReadInt32(reader.get(), &value), c.converted);
  EXPECT_EQ(value, c.value);
  const std::size_t consumed = Consumed(memory, *reader);
  ASSERT_LE(consumed, c.input.size());
  EXPECT_TRUE(c.input.substr(consumed) == c.rest)
      << c.input.size() - consumed << " bytes left, expected " << c.rest.size();
  EXPECT_FALSE(ReadFailed(reader.get()));
}

INSTANTIATE_TEST_SUITE_P(, NumberReaderTest,
                         testing::Combine(testing::ValuesIn(READ_CASES),
                                          testing::ValuesIn(CUTS)),
                         (PairName<ReadCase, Cuts>));

// Readings one after the other, each starting where the last one stopped,
// whichever way the input is cut.
class ReadingSequenceTest : public testing::TestWithParam<Cuts> {};

TEST_P(ReadingSequenceTest, EachReadingStartsWhereTheLastStopped) {
  const std::string input =
      "1 -2\t+3\n" + std::string(LONG_RUN, '\f') + "4-5+6 - 7x8";
  const auto reader = std::make_unique<NumberReader>();
  MemorySource memory{};
  OpenReader(reader.get(),
             OpenMemory(&memory, input.data(), input.size(),
                        GetParam().sizes.data(), GetParam().sizes.size()));
  std::vector<std::int32_t> values;
  std::int32_t value = UNTOUCHED;
  while (ReadInt32(reader.get(), &value)) {
    values.push_back(value);
  }
  EXPECT_EQ(values, (std::vector<std::int32_t>{1, -2, 3, 4, -5, 6}));
  // The lone minus went, and the reading with it; the rest stays.
  EXPECT_EQ(input.substr(Consumed(memory, *reader)), " 7x8");
  EXPECT_TRUE(ReadInt32(reader.get(), &value));
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(ReadInt32(reader.get(), &value));
  EXPECT_FALSE(ReadInt32(reader.get(), &value));
  EXPECT_EQ(input.substr(Consumed(memory, *reader)), "x8");
}

INSTANTIATE_TEST_SUITE_P(, ReadingSequenceTest, testing::ValuesIn(CUTS),
                         CaseName<Cuts>);

// What was read but not consumed goes back to the source, which then stands
// where the readings stopped, and nothing is read any more.
TEST(NumberReaderMemoryTest,
     GivingBackLeavesTheSourceAtTheRestAndEndsTheReadings) {
  const std::string input = "12 34 56";
  const auto reader = std::make_unique<NumberReader>();
  const std::size_t whole[] = {0};
  MemorySource memory{};
  OpenReader(reader.get(),
             OpenMemory(&memory, input.data(), input.size(), whole, 1));
  std::int32_t value = UNTOUCHED;
  ASSERT_TRUE(ReadInt32(reader.get(), &value));
  EXPECT_EQ(memory.handed, input.size());
  EXPECT_TRUE(GiveBackUnread(reader.get()));
  EXPECT_EQ(memory.handed, 2U);
  EXPECT_FALSE(ReadInt32(reader.get(), &value));
  EXPECT_EQ(value, 12);
  EXPECT_EQ(memory.handed, 2U);
  EXPECT_FALSE(ReadFailed(reader.get()));
}

// A source that loses what it is given back makes the give-back fail; with
// nothing unread, it is not asked.
TEST(NumberReaderMemoryTest, GivingBackFailsWhenTheSourceLosesTheBytes) {
  const std::string input = "12 34";
  const std::size_t whole[] = {0};
  for (const bool all_consumed : {false, true}) {
    const auto reader = std::make_unique<NumberReader>();
    MemorySource memory{};
    ByteSource source =
        OpenMemory(&memory, input.data(), input.size(), whole, 1);
    source.give_back = [](void* /*state*/, std::size_t /*count*/) {
      return false;
    };
    OpenReader(reader.get(), source);
    std::int32_t value = UNTOUCHED;
    ASSERT_TRUE(ReadInt32(reader.get(), &value));
    if (all_consumed) {
      ASSERT_TRUE(ReadInt32(reader.get(), &value));
    }
    EXPECT_EQ(GiveBackUnread(reader.get()), all_consumed) << all_consumed;
  }
}

// No bytes at all, not even a buffer: the end of input, nothing else.
TEST(NumberReaderMemoryTest, NoMemoryAtAllIsAnEmptyInput) {
  const auto reader = std::make_unique<NumberReader>();
  const std::size_t whole[] = {0};
  MemorySource memory{};
  OpenReader(reader.get(), OpenMemory(&memory, nullptr, 0, whole, 1));
  std::int32_t value = UNTOUCHED;
  EXPECT_FALSE(ReadInt32(reader.get(), &value));
  EXPECT_EQ(value, UNTOUCHED);
  EXPECT_EQ(memory.handed, 0U);
  EXPECT_FALSE(ReadFailed(reader.get()));
}

#if !defined(_WIN32)
// The reader of standard input, with a descriptor of the test's in its
// place for the test's duration.
class StandardInputFixture : public testing::Test {
 protected:
  // Puts descriptor in the place of standard input.
  void ReplaceStandardInput(int descriptor) {
    saved_ = dup(STDIN_FILENO);
    ASSERT_GE(saved_, 0);
    ASSERT_EQ(dup2(descriptor, STDIN_FILENO), STDIN_FILENO);
  }

  void TearDown() override {
    if (saved_ >= 0) {
      dup2(saved_, STDIN_FILENO);
      close(saved_);
    }
  }

  void OpenTheReader() {
    OpenReader(reader_.get(), OpenStandardInput(&input_));
  }

  int saved_ = -1;
  StandardInput input_{};
  std::unique_ptr<NumberReader> reader_ = std::make_unique<NumberReader>();
};

// Standard input from a pipe that the test writes.
class StandardInputTest : public StandardInputFixture {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(ends_), 0);
    ASSERT_NO_FATAL_FAILURE(ReplaceStandardInput(ends_[0]));
  }

  void TearDown() override {
    StandardInputFixture::TearDown();
    close(ends_[0]);
    if (ends_[1] >= 0) {
      close(ends_[1]);
    }
  }

  void Write(const std::string& text) const {
    ASSERT_EQ(write(ends_[1], text.data(), text.size()),
              static_cast<ssize_t>(text.size()));
  }

  // What the pipe still holds.
  [[nodiscard]] std::size_t Waiting() const {
    fcntl(ends_[0], F_SETFL, O_NONBLOCK);
    std::size_t count = 0;
    char chunk[4096];  // NOLINT(modernize-avoid-c-arrays)
    for (ssize_t n = 0; (n = read(ends_[0], chunk, sizeof chunk)) > 0;) {
      count += static_cast<std::size_t>(n);
    }
    return count;
  }

  int ends_[2] = {-1, -1};  // NOLINT(modernize-avoid-c-arrays)
};

// An empty non-blocking pipe fails its read with EAGAIN. Data that arrives
// after that must not be picked up: the error ends the input for good.
TEST_F(StandardInputTest, AReadErrorEndsTheInputForGood) {
  ASSERT_EQ(fcntl(ends_[0], F_SETFL, O_NONBLOCK), 0);
  OpenTheReader();
  std::int32_t value = UNTOUCHED;
  EXPECT_FALSE(ReadInt32(reader_.get(), &value));
  EXPECT_TRUE(ReadFailed(reader_.get()));

  Write("42 ");
  EXPECT_FALSE(ReadInt32(reader_.get(), &value));
  EXPECT_EQ(value, UNTOUCHED);
  EXPECT_TRUE(ReadFailed(reader_.get()));
  EXPECT_EQ(Waiting(), 3U);
}

// A pipe is read no more than a block at a time, so that a reading takes
// little more than it needs; the rest stays for whoever reads next.
TEST_F(StandardInputTest, APipeIsReadABlockAtATime) {
  struct stat status = {};
  ASSERT_EQ(fstat(STDIN_FILENO, &status), 0);
  const auto block = static_cast<std::size_t>(status.st_blksize);
  constexpr std::size_t PLENTY = 12000;  // fits in any pipe without a reader
  Write("5 " + std::string(PLENTY, '6'));
  OpenTheReader();
  std::int32_t value = UNTOUCHED;
  EXPECT_TRUE(ReadInt32(reader_.get(), &value));
  EXPECT_EQ(value, 5);
  EXPECT_GE(Waiting() + block, PLENTY + 2);
}

// A signal that interrupts a read that waits does not end the input: the
// read is made again. The signal comes while the reader waits for a writer
// that comes later.
// Set by the alarm's handler, so that the test knows that the signal came.
volatile sig_atomic_t alarm_came = 0;

TEST_F(StandardInputTest, AReadInterruptedByASignalIsRetried) {
  alarm_came = 0;
  struct sigaction action = {};
  action.sa_handler = [](int /*signal*/) { alarm_came = 1; };
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the read fails with EINTR
  struct sigaction saved = {};
  ASSERT_EQ(sigaction(SIGALRM, &action, &saved), 0);
  constexpr suseconds_t SIGNAL_AFTER_US = 20000;
  const itimerval timer{{0, 0}, {0, SIGNAL_AFTER_US}};
  ASSERT_EQ(setitimer(ITIMER_REAL, &timer, nullptr), 0);
  std::thread writer([this] {
    // The alarm must interrupt the reader's thread, not this one.
    sigset_t alarm = {};
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Write("42 ");
  });
  OpenTheReader();
  std::int32_t value = UNTOUCHED;
  EXPECT_TRUE(ReadInt32(reader_.get(), &value));
  EXPECT_EQ(value, 42);
  EXPECT_FALSE(ReadFailed(reader_.get()));
  EXPECT_EQ(alarm_came, 1);
  writer.join();
  sigaction(SIGALRM, &saved, nullptr);
}

// A number that a read has delivered is taken at once: the reading does not
// wait for more, even though the writer has not gone.
TEST_F(StandardInputTest, ParsesWhatOneReadGivesWithoutWaiting) {
  Write("12 ");
  OpenTheReader();
  std::int32_t value = UNTOUCHED;
  EXPECT_TRUE(ReadInt32(reader_.get(), &value));
  EXPECT_EQ(value, 12);
  close(ends_[1]);
  ends_[1] = -1;
  EXPECT_FALSE(ReadInt32(reader_.get(), &value));
  EXPECT_FALSE(ReadFailed(reader_.get()));
}

// A pipe cannot take bytes back, and that is no failure: the give-back
// succeeds and leaves the pipe as it is.
TEST_F(StandardInputTest, GivingBackToAPipeSucceeds) {
  Write("12 34");
  OpenTheReader();
  std::int32_t value = UNTOUCHED;
  ASSERT_TRUE(ReadInt32(reader_.get(), &value));
  EXPECT_TRUE(GiveBackUnread(reader_.get()));
  EXPECT_EQ(Waiting(), 0U);
}

// Standard input from a regular file of the test's, for the test's duration.
class StandardInputFileTest : public StandardInputFixture {
 protected:
  void SetUp() override {
    std::string path = testing::TempDir() + "reader_input_XXXXXX";
    const int file = mkstemp(path.data());
    ASSERT_GE(file, 0);
    unlink(path.c_str());
    const std::string text = "12 34 56";
    ASSERT_EQ(write(file, text.data(), text.size()),
              static_cast<ssize_t>(text.size()));
    ASSERT_NO_FATAL_FAILURE(ReplaceStandardInput(file));
    close(file);
    ASSERT_EQ(lseek(STDIN_FILENO, 0, SEEK_SET), 0);
  }

  // The whole file comes in one read, of which the number takes two bytes.
  void ReadTheFirstNumber() {
    OpenTheReader();
    std::int32_t value = UNTOUCHED;
    ASSERT_TRUE(ReadInt32(reader_.get(), &value));
    EXPECT_EQ(value, 12);
    EXPECT_EQ(lseek(STDIN_FILENO, 0, SEEK_CUR), 8);
  }
};

// Giving back moves the offset to just after the number read.
TEST_F(StandardInputFileTest, GivingBackSeeksTheFileBackToTheRest) {
  ReadTheFirstNumber();
  EXPECT_TRUE(GiveBackUnread(reader_.get()));
  EXPECT_EQ(lseek(STDIN_FILENO, 0, SEEK_CUR), 2);
}

// Far into a large file, past what 32 bits of offset hold, the seek back
// works as near its start.
TEST_F(StandardInputFileTest, GivingBackSeeksBackFarIntoALargeFile) {
  constexpr off_t FAR = off_t{5} << 30;  // 5 GiB, a sparse hole before it
  const std::string text = "12 34 56";
  ASSERT_EQ(pwrite(STDIN_FILENO, text.data(), text.size(), FAR),
            static_cast<ssize_t>(text.size()));
  ASSERT_EQ(lseek(STDIN_FILENO, FAR, SEEK_SET), FAR);
  OpenTheReader();
  std::int32_t value = UNTOUCHED;
  ASSERT_TRUE(ReadInt32(reader_.get(), &value));
  EXPECT_EQ(value, 12);
  EXPECT_TRUE(GiveBackUnread(reader_.get()));
  EXPECT_EQ(lseek(STDIN_FILENO, 0, SEEK_CUR), FAR + 2);
}

// A file is read a whole buffer at a time: a number that the first read
// cuts in two is read whole, and the give-back leaves the file just after it.
TEST_F(StandardInputFileTest, ANumberAcrossTwoReadsIsReadWhole) {
  const std::string text =
      std::string(READER_BUFFER_SIZE - 2, '\n') + "-98765 43";
  ASSERT_EQ(pwrite(STDIN_FILENO, text.data(), text.size(), 0),
            static_cast<ssize_t>(text.size()));
  OpenTheReader();
  std::int32_t value = UNTOUCHED;
  ASSERT_TRUE(ReadInt32(reader_.get(), &value));
  EXPECT_EQ(value, -98765);
  EXPECT_TRUE(GiveBackUnread(reader_.get()));
  EXPECT_EQ(lseek(STDIN_FILENO, 0, SEEK_CUR),
            static_cast<off_t>(text.size() - 3));
}

// Another reader of the file has moved its offset back to the start, so the
// seek back over the unread bytes would go before it: the seek fails, and so
// does the give-back, for the file no longer stands where the readings
// stopped.
TEST_F(StandardInputFileTest, AFailedSeekBackFailsTheGiveBack) {
  ReadTheFirstNumber();
  ASSERT_EQ(lseek(STDIN_FILENO, 0, SEEK_SET), 0);
  EXPECT_FALSE(GiveBackUnread(reader_.get()));
}
#endif

}  // namespace
