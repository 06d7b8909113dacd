#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstddef>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ByteRuns.hpp"
#include "CpuFeatures.hpp"
#include "case_name.hpp"
#include "skip_paths.hpp"

namespace {

// One of the skips that a reader chooses.
using SkipMember = Skip Skips::*;

struct SkipCase {
  const char* name;
  SkipMember skip;
  ByteClass bytes;
  std::string members;  // a run of them, repeated as needed
};

void PrintTo(const SkipCase& row, std::ostream* os) { *os << row.name; }

const SkipCase SKIP_CASES[] = {
    {"Blanks", &Skips::blanks, BLANKS, " \t\n\v\f\r  \n"},
    {"Zeros", &Skips::zeros, ZEROS, "0"},
    {"Digits", &Skips::digits, DIGITS, "0123456789"},
};

// Longer than the widest step and a vector more, and every start within
// the widest vector, so that the stopping byte falls in every lane of every
// step and in the tail.
constexpr std::size_t MAX_RUN = WIDEST_STEP + (2 * WIDEST_VECTOR);
constexpr std::size_t MAX_START = WIDEST_VECTOR;
constexpr int BYTE_VALUES = 256;

std::string Repeated(const std::string& members, std::size_t length) {
  std::string run;
  while (run.size() < length) {
    run += members;
  }
  run.resize(length);
  return run;
}

// The path that this machine should take, from the C library's record of
// what the processor has, less what the system and the tunables turn off:
// AVX2 where it is active, else what the build names. Where the C library
// keeps no such record, SSE2.
std::string ExpectedSkipPath() {
#if defined(AVX2_WHERE_ACTIVE) && defined(HAVE_CPU_FEATURES)
  if (CPU_FEATURE_ACTIVE(AVX2)) {
    return "avx2";
  }
#endif
  return EXPECTED_SKIP_PATH;
}

// The path of the skips that a reader chooses is the one this machine
// should take.
TEST(SkipPathTest, IsTheOneThisMachineTakes) {
  std::printf("skip path: %s\n", ChooseSkips().path);
  EXPECT_EQ(ChooseSkips().path, ExpectedSkipPath());
}

// The build's paths end with the words, each path once; those that this
// process may take are the one that a reader chooses, the build's own
// vectors below it where that is AVX2, and the words, so that the tests
// below run every path that this machine may take.
TEST(SkipPathTest, ListsEveryPathThisMachineMayTakeEndingWithTheWords) {
  std::vector<std::string> built;
  std::vector<std::string> names;  // of the usable ones
  for (const SkipPath& path : BuiltSkipPaths()) {
    built.emplace_back(path.name);
    if (path.skips->usable()) {
      names.emplace_back(path.name);
    }
  }
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(built.back(), "words");
  EXPECT_EQ(std::set<std::string>(built.begin(), built.end()).size(),
            built.size());
  EXPECT_EQ(names.front(), ChooseSkips().path);
  std::vector<std::string> expected{ExpectedSkipPath()};
  if (expected.back() == "avx2") {
    expected.emplace_back(EXPECTED_SKIP_PATH);
  }
  if (expected.back() != "words") {
    expected.emplace_back("words");
  }
  EXPECT_EQ(names, expected);
}

TEST(ByteClassTest, BlanksAreTheWhiteSpaceOfTheCLocale) {
  ASSERT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
  for (int byte = 0; byte < BYTE_VALUES; ++byte) {
    const auto c = static_cast<unsigned char>(byte);
    EXPECT_EQ(InClass(c, BLANKS), std::isspace(byte) != 0) << "byte " << byte;
    EXPECT_EQ(InClass(c, DIGITS), std::isdigit(byte) != 0) << "byte " << byte;
    EXPECT_EQ(InClass(c, ZEROS), byte == '0') << "byte " << byte;
  }
}

class ByteRunsTest
    : public testing::TestWithParam<std::tuple<SkipCase, SkipPath>> {};

// Every byte value, at every distance from every start, on every path that
// this process may take: the skip stops at the first byte outside its
// class, or at the end when there is none.
TEST_P(ByteRunsTest, StopsAtTheFirstByteOutsideItsClass) {
  const auto& [c, path] = GetParam();
  SKIP_UNLESS_USABLE(path);
  const Skip skip = path.skips->*c.skip;
  const std::string members = Repeated(c.members, MAX_START + MAX_RUN + 1);
  std::string text = members;
  for (int byte = 0; byte < BYTE_VALUES; ++byte) {
    const bool member = InClass(static_cast<unsigned char>(byte), c.bytes);
    for (std::size_t start = 0; start < MAX_START; ++start) {
      for (std::size_t length = 0; length <= MAX_RUN; ++length) {
        const std::size_t at = start + length;
        text[at] = static_cast<char>(byte);
        const char* const from = text.data() + start;
        const char* const end = text.data() + at + 1;
        const char* const expected = member ? end : from + length;
        ASSERT_EQ(skip(from, end), expected)
            << "byte " << byte << ", start " << start << ", run " << length;
        // Cut just before the stopping byte, the run reaches the end.
        ASSERT_EQ(skip(from, from + length), from + length)
            << "byte " << byte << ", start " << start << ", run " << length;
        text[at] = members[at];
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, ByteRunsTest,
                         testing::Combine(testing::ValuesIn(SKIP_CASES),
                                          testing::ValuesIn(BuiltSkipPaths())),
                         (RowNames<SkipCase, SkipPath>));

}  // namespace
