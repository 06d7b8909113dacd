#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "NumberReader.hpp"
#include "case_name.hpp"

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr std::int32_t UNTOUCHED = 77;

struct ReadCase {
  const char* name;
  std::string input;
  bool converted;
  std::int32_t value;  // UNTOUCHED when the reading must not store
  std::string rest;    // what the stream still holds afterwards
};

// Reports a failing row by its name, not by its bytes.
void PrintTo(const ReadCase& row, std::ostream* os) { *os << row.name; }

const ReadCase READ_CASES[] = {
    {"PlainNumber", "42 rest", true, 42, " rest"},
    {"SkipsEveryKindOfWhiteSpace", " \t\n\v\f\r-17x", true, -17, "x"},
    {"PlusSign", "+8", true, 8, ""},
    {"LeadingZeros", "007\n", true, 7, "\n"},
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
    {"EndOfInput", "", false, UNTOUCHED, ""},
    {"OnlyBlanks", " \n\t ", false, UNTOUCHED, ""},
    {"LoneSignAtTheEnd", "-", false, UNTOUCHED, ""},
    {"LoneSignIsConsumed", "- 5", false, UNTOUCHED, " 5"},
    {"SecondSignStays", "+-5", false, UNTOUCHED, "-5"},
    {"Highest", "2147483647", true, 2147483647, ""},
    {"Lowest", "-2147483648", true, -2147483647 - 1, ""},
    {"OneAboveHighestSaturates", "2147483648 1", true, 2147483647, " 1"},
    {"OneBelowLowestSaturates", "-2147483649 1", true, -2147483647 - 1, " 1"},
    {"HugeNumberIsReadWhole", "99999999999999999999999999999x", true,
     2147483647, "x"},
    {"HugeNegativeIsReadWhole", "-18446744073709551617 ", true, -2147483647 - 1,
     " "},
    {"ManyLeadingZerosDoNotOverflow", "-000000000000000000002147483648", true,
     -2147483647 - 1, ""},
};

class NumberReaderTest : public testing::TestWithParam<ReadCase> {};

TEST_P(NumberReaderTest, ReadsOneNumberAndLeavesTheRest) {
  const ReadCase& c = GetParam();
  // A real file, so that the end of input is a true end of file.
  std::FILE* in = std::tmpfile();
  ASSERT_NE(in, nullptr);
  std::fwrite(c.input.data(), 1, c.input.size(), in);
  std::rewind(in);
  std::int32_t value = UNTOUCHED;
  EXPECT_EQ(ReadInt32(in, &value), c.converted);
  EXPECT_EQ(value, c.value);
  std::string rest;
  for (int ch = std::fgetc(in); ch != EOF; ch = std::fgetc(in)) {
    rest.push_back(static_cast<char>(ch));
  }
  std::fclose(in);
  EXPECT_EQ(rest, c.rest);
}

INSTANTIATE_TEST_SUITE_P(, NumberReaderTest, testing::ValuesIn(READ_CASES),
                         CaseName<ReadCase>);

#if !defined(_WIN32)
// An empty non-blocking pipe fails its read with EAGAIN. Data that arrives
// after that must not be picked up: the error ends the input for good.
TEST(NumberReaderErrorTest, AReadErrorEndsTheInputForGood) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
  std::FILE* in = fdopen(ends[0], "r");
  ASSERT_NE(in, nullptr);
  std::int32_t value = UNTOUCHED;
  EXPECT_FALSE(ReadInt32(in, &value));
  EXPECT_NE(std::ferror(in), 0);

  ASSERT_EQ(write(ends[1], "42 ", 3), 3);
  EXPECT_FALSE(ReadInt32(in, &value));
  EXPECT_EQ(value, UNTOUCHED);

  // The number was there to be read all along.
  std::clearerr(in);
  EXPECT_TRUE(ReadInt32(in, &value));
  EXPECT_EQ(value, 42);
  std::fclose(in);
  close(ends[1]);
}
#endif

}  // namespace
