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

#include "ByteRuns.hpp"
#include "NumberReader.hpp"
#include "case_name.hpp"
#include "memory_source.hpp"
#include "skip_paths.hpp"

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

// Opens reader on source, then has it take path in place of the one that
// it chose, so that every path that this process may take reads the cases.
void OpenOnPath(NumberReader* reader, ByteSource source, const SkipPath& path) {
  OpenReader(reader, source);
  reader->skips = path.skips;
}

class NumberReaderTest
    : public testing::TestWithParam<std::tuple<ReadCase, Cuts, SkipPath>> {};

TEST_P(NumberReaderTest, ReadsOneNumberAndLeavesTheRest) {
  const auto& [c, cuts, path] = GetParam();
  SKIP_UNLESS_USABLE(path);
  // Value-initialised: the reader's buffer stays off the test's stack.
  const auto reader = std::make_unique<NumberReader>();
  MemorySource memory{};
  OpenOnPath(reader.get(),
             OpenMemory(&memory, c.input.data(), c.input.size(),
                        cuts.sizes.data(), cuts.sizes.size()),
             path);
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
                                          testing::ValuesIn(CUTS),
                                          testing::ValuesIn(BuiltSkipPaths())),
                         (RowNames<ReadCase, Cuts, SkipPath>));

// Readings one after the other, each starting where the last one stopped,
// whichever way the input is cut.
class ReadingSequenceTest
    : public testing::TestWithParam<std::tuple<Cuts, SkipPath>> {};

TEST_P(ReadingSequenceTest, EachReadingStartsWhereTheLastStopped) {
  const auto& [cuts, path] = GetParam();
  SKIP_UNLESS_USABLE(path);
  const std::string input =
      "1 -2\t+3\n" + std::string(LONG_RUN, '\f') + "4-5+6 - 7x8";
  const auto reader = std::make_unique<NumberReader>();
  MemorySource memory{};
  OpenOnPath(reader.get(),
             OpenMemory(&memory, input.data(), input.size(), cuts.sizes.data(),
                        cuts.sizes.size()),
             path);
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

INSTANTIATE_TEST_SUITE_P(, ReadingSequenceTest,
                         testing::Combine(testing::ValuesIn(CUTS),
                                          testing::ValuesIn(BuiltSkipPaths())),
                         (RowNames<Cuts, SkipPath>));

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

// The tests of every path set the path themselves; a reader left to choose
// takes the widest that this process may take, and keeps it.
TEST(NumberReaderMemoryTest, OpensOnTheWidestPathThisProcessMayTake) {
  const auto reader = std::make_unique<NumberReader>();
  const std::size_t whole[] = {0};
  MemorySource memory{};
  OpenReader(reader.get(), OpenMemory(&memory, " 7 ", 3, whole, 1));
  EXPECT_EQ(reader->skips, &ChooseSkips());
  std::int32_t value = 0;
  EXPECT_TRUE(ReadInt32(reader.get(), &value));
  EXPECT_EQ(reader->skips, &ChooseSkips());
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

}  // namespace
