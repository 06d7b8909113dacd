// The golden dialogue cases run in-process, with the input cut into reads of
// every size down to one byte, so that every number, sign and blank run is
// also split across refills. The program tests feed the same cases whole.
#include "Dialogue.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "NumberReader.hpp"
#include "TADColaEst.hpp"
#include "dialogue_cases.hpp"

namespace {

// A binary temporary file, so that no platform changes the bytes written,
// closed however the test ends.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OutputFile = std::unique_ptr<std::FILE, FileCloser>;

std::string Output(std::FILE* out) {
  std::string text;
  if (std::fseek(out, 0, SEEK_SET) != 0) {
    ADD_FAILURE() << "the output cannot be read back";
    return text;
  }
  for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
    text.push_back(static_cast<char>(c));
  }
  EXPECT_EQ(std::ferror(out), 0);
  return text;
}

// Too large for a test's stack, both of them.
StaticQueue queue;
NumberReader reader;

// Read sizes: each read takes the next in turn, 0 a whole buffer.
const std::vector<std::size_t> CUTS[] = {{1}, {2}, {3}, {5, 1, 2}, {0}};
const char* const CUT_NAMES[] = {"ByteByByte", "InPairs", "InThrees",
                                 "UnevenReads", "Whole"};

class GoldenDialogueTest
    : public testing::TestWithParam<std::tuple<std::string, std::size_t>> {};

TEST_P(GoldenDialogueTest, WritesTheGoldenOutputWhereverTheReadsEnd) {
  const auto& [name, cut] = GetParam();
  const std::string input = DialogueCaseFile(name, ".in");
  const std::string expected = DialogueCaseFile(name, ".out");
  OpenMemory(&reader, input.data(), input.size(), CUTS[cut].data(),
             CUTS[cut].size());
  const OutputFile out(std::tmpfile());
  ASSERT_NE(out.get(), nullptr);
  EXPECT_TRUE(RunDialogue(&queue, &reader, out.get()));
  EXPECT_EQ(Output(out.get()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    , GoldenDialogueTest,
    testing::Combine(testing::ValuesIn(DialogueCaseNames()),
                     testing::Range(std::size_t{0}, std::size(CUTS))),
    [](const testing::TestParamInfo<std::tuple<std::string, std::size_t>>&
           row) {
      return std::get<0>(row.param) + "_" + CUT_NAMES[std::get<1>(row.param)];
    });

}  // namespace
