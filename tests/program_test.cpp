#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "case_name.hpp"
#include "child_process.hpp"

namespace {

constexpr std::int32_t LOWEST = -2147483647 - 1;
constexpr std::int32_t HIGHEST = 2147483647;

using Values = std::array<std::int32_t, 10>;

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

ChildResult RunWithInput(const std::string& input) {
  ChildOptions options;
  options.feed = FeedText(input);
  return RunChild(options);
}

TEST(ProgramTest, WritesTheWholeDialogueForOneToTen) {
  const std::string expected =
      "\nDame el 1 numero entero: \nDame el 2 numero entero: "
      "\nDame el 3 numero entero: \nDame el 4 numero entero: "
      "\nDame el 5 numero entero: \nDame el 6 numero entero: "
      "\nDame el 7 numero entero: \nDame el 8 numero entero: "
      "\nDame el 9 numero entero: \nDame el 10 numero entero: "
      "\n1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t\n"
      "\nValor desencolado: 1\nValor desencolado: 2\nValor desencolado: 3"
      "\nValor desencolado: 4\nValor desencolado: 5\nValor desencolado: 6"
      "\nValor desencolado: 7\nValor desencolado: 8\nValor desencolado: 9"
      "\nValor desencolado: 10";
  ASSERT_EQ(expected.size(), 495U);
  const ChildResult run = RunWithInput("1 2 3 4 5 6 7 8 9 10\n");
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(Transcript({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), expected);
}

struct DialogueCase {
  const char* name;
  std::string input;
  Values appended;
};

// Reports a failing row by its name, not by its bytes.
void PrintTo(const DialogueCase& row, std::ostream* os) { *os << row.name; }

const DialogueCase DIALOGUE_CASES[] = {
    {"OneNumberPerLine",
     "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"AnyMixOfWhiteSpace",
     "\t 1\r\n2\v3\f4  5\n\n6 7\t8\r9\n 10",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"KeepsTheOrderOfReading",
     "9 -3 7 0 7 100 -100 2 1 5",
     {9, -3, 7, 0, 7, 100, -100, 2, 1, 5}},
    {"SignsZeroAndTheInt32Extremes",
     "-1 0 +2 -0 -2147483648 2147483647 -30 +40 007 -0009",
     {-1, 0, 2, 0, LOWEST, HIGHEST, -30, 40, 7, -9}},
    {"OutOfRangeNumbersSaturate",
     "2147483648 -2147483649 99999999999999999999 -99999999999999999999 "
     "4294967296 -4294967296 1 2 3 4",
     {HIGHEST, LOWEST, HIGHEST, LOWEST, HIGHEST, LOWEST, 1, 2, 3, 4}},
    {"LetterAfterTheFirstNumberRepeatsIt",
     "4x\n",
     {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
    {"LetterFirstAppendsZero", "x1 2 3", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"EmptyInputAppendsZero", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"OnlyBlanksAppendZero", " \n\t\n", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"EarlyEndRepeatsTheLastNumber", "1 2 3\n", {1, 2, 3, 3, 3, 3, 3, 3, 3, 3}},
    {"LoneSignFailsOnceAndIsSkipped",
     "- 5 6 7 8 9 10 11 12 13",
     {0, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    {"SecondSignStartsTheNextNumber", "+-5 1", {0, -5, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"SignAtTheEndOfInput", "3 -", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
    {"SignsSeparateNumbersWithoutBlanks",
     "1-2+3-4+5-6+7-8+9-10",
     {1, -2, 3, -4, 5, -6, 7, -8, 9, -10}},
    {"DecimalPointStopsEveryLaterReading",
     "1.5 2",
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"InputAfterTheTenthNumberIsIgnored",
     "1 2 3 4 5 6 7 8 9 10 11 junk -\n",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"LetterRightAfterTheTenthNumber",
     "1 2 3 4 5 6 7 8 9 10x",
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
};

class DialogueTest : public testing::TestWithParam<DialogueCase> {};

TEST_P(DialogueTest, AppendsListsAndDrainsWhatWasRead) {
  const ChildResult run = RunWithInput(GetParam().input);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.out, Transcript(GetParam().appended));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exit_code, 0);
}

INSTANTIATE_TEST_SUITE_P(, DialogueTest, testing::ValuesIn(DIALOGUE_CASES),
                         CaseName<DialogueCase>);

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

const std::string WRITE_ERROR =
    "PruebaBasica: error al escribir en la salida estandar\n";

struct StreamCase {
  const char* name;
  StreamSetup in;
  StreamSetup out;
  Feed feed;
  std::string out_text;  // what must reach a piped standard output
  std::string err_text;
  int exit_code;
};

// Reports a failing row by its name, not by its bytes.
void PrintTo(const StreamCase& row, std::ostream* os) { *os << row.name; }

const StreamCase STREAM_CASES[] = {
    {"OutputToAFullDisk", StreamSetup::Pipe, StreamSetup::DevFull,
     FeedText("1 2 3 4 5 6 7 8 9 10"), "", WRITE_ERROR, 1},
    {"OutputClosed", StreamSetup::Pipe, StreamSetup::Closed,
     FeedText("1 2 3 4 5 6 7 8 9 10"), "", WRITE_ERROR, 1},
    {"InputClosed", StreamSetup::Closed, StreamSetup::Pipe, nullptr,
     Transcript({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "", 0},
    {"InputEmpty", StreamSetup::DevNull, StreamSetup::Pipe, nullptr,
     Transcript({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "", 0},
    {"EndlessInput", StreamSetup::Pipe, StreamSetup::Pipe, Endless("5\n"),
     Transcript({5, 5, 5, 5, 5, 5, 5, 5, 5, 5}), "", 0},
    {"EndlessLetters", StreamSetup::Pipe, StreamSetup::Pipe, Endless("y\n"),
     Transcript({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "", 0},
    {"HugeInput", StreamSetup::Pipe, StreamSetup::Pipe, HugeInput(),
     Transcript({LOWEST, 7, 7, 7, 7, 7, 7, 7, 7, 7}), "", 0},
};

class StreamTest : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamTest, EndsAsTheStateOfItsStreamsRequires) {
  const StreamCase& c = GetParam();
  ChildOptions options;
  options.in = c.in;
  options.out = c.out;
  options.feed = c.feed;
  const ChildResult run = RunChild(options);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.out, c.out_text);
  EXPECT_EQ(run.err, c.err_text);
  EXPECT_EQ(run.exit_code, c.exit_code);
}

INSTANTIATE_TEST_SUITE_P(, StreamTest, testing::ValuesIn(STREAM_CASES),
                         CaseName<StreamCase>);

TEST(LargeInputTest, MemoryStaysFlatInTheSizeOfTheInput) {
  ChildOptions small;
  small.feed = FeedText("-9 7");
  ChildOptions huge;
  huge.feed = HugeInput();
  const ChildResult small_run = RunChild(small);
  const ChildResult huge_run = RunChild(huge);
  ASSERT_EQ(huge_run.exit_code, 0);
  // 36 MiB went in; holding even a tenth of it would show.
  EXPECT_LT(huge_run.max_rss_kib - small_run.max_rss_kib, 1024)
      << "small run " << small_run.max_rss_kib << " KiB, huge run "
      << huge_run.max_rss_kib << " KiB";
}

// Each prompt must reach the other side before the program waits for its
// number; otherwise the wait for the prompt below never ends.
class PromptTest : public testing::TestWithParam<bool> {};

TEST_P(PromptTest, EachPromptIsVisibleBeforeTheProgramWaits) {
  Conversation child = GetParam() ? StartOnTerminal() : StartOnPipes();
  std::string transcript;
  for (int k = 1; k <= 10; ++k) {
    ASSERT_TRUE(AwaitOutput(child, Prompt(k), &transcript))
        << "no prompt " << k << " after: " << transcript;
    Say(child, std::to_string(k * 11) + "\n");
  }
  EXPECT_EQ(Finish(&child, &transcript), 0);
  EXPECT_EQ(transcript, Transcript({11, 22, 33, 44, 55, 66, 77, 88, 99, 110}));
}

INSTANTIATE_TEST_SUITE_P(, PromptTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& row) {
                           return std::string(row.param ? "OnATerminal"
                                                        : "ThroughAPipe");
                         });

}  // namespace
