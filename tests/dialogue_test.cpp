// The golden dialogue cases run in-process, with the input cut into reads of
// every size down to one byte, so that every number, sign and blank run is
// also split across refills. The program tests feed the same cases whole.
#include "Dialogue.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "NumberReader.hpp"
#include "TADColaEst.hpp"
#include "dialogue_cases.hpp"
#include "memory_source.hpp"

namespace {

// A binary temporary file, so that no platform changes the bytes written,
// closed however the test ends.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using TemporaryFile = std::unique_ptr<std::FILE, FileCloser>;

std::string Contents(std::FILE* file) {
  std::string text;
  if (std::fseek(file, 0, SEEK_SET) != 0) {
    ADD_FAILURE() << "the file cannot be read back";
    return text;
  }
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    text.push_back(static_cast<char>(c));
  }
  EXPECT_EQ(std::ferror(file), 0);
  return text;
}

// Too large for a test's stack, both of them.
StaticQueue queue;
NumberReader reader;

struct Outcome {
  std::string out;
  std::string err;
  int status;
};

Outcome RunOn(ByteSource source) {
  const TemporaryFile out(std::tmpfile());
  const TemporaryFile err(std::tmpfile());
  if (out == nullptr || err == nullptr) {
    ADD_FAILURE() << "no temporary file";
    return {};
  }
  OpenReader(&reader, source);
  const int status = RunDialogue(&queue, &reader, out.get(), err.get());
  return {Contents(out.get()), Contents(err.get()), status};
}

// Read sizes: each read takes the next in turn, 0 a whole buffer.
struct Cuts {
  const char* name;
  std::vector<std::size_t> sizes;
};

const Cuts CUTS[] = {{"ByteByByte", {1}},
                     {"InPairs", {2}},
                     {"InThrees", {3}},
                     {"UnevenReads", {5, 1, 2}},
                     {"Whole", {0}}};

class GoldenDialogueTest : public testing::TestWithParam<std::string> {};

TEST_P(GoldenDialogueTest, WritesTheGoldenOutputWhereverTheReadsEnd) {
  const std::string input = DialogueCaseFile(GetParam(), ".in");
  const std::string expected = DialogueCaseFile(GetParam(), ".out");
  for (const Cuts& cuts : CUTS) {
    MemorySource memory{};
    const Outcome run = RunOn(OpenMemory(&memory, input.data(), input.size(),
                                         cuts.sizes.data(), cuts.sizes.size()));
    EXPECT_EQ(run.out, expected) << cuts.name;
    EXPECT_EQ(run.err, "") << cuts.name;
    EXPECT_EQ(run.status, EXIT_SUCCESS) << cuts.name;
  }
}

INSTANTIATE_TEST_SUITE_P(, GoldenDialogueTest,
                         testing::ValuesIn(DialogueCaseNames()),
                         [](const testing::TestParamInfo<std::string>& row) {
                           return row.param;
                         });

// The rest of the input cannot go back to its source, as when a file's seek
// back fails: the run says so and fails, and its output is as it was.
TEST(GiveBackTest, ASourceThatLosesTheRestFailsTheRun) {
  const std::string input =
      DialogueCaseFile("InputAfterTheTenthNumberIsIgnored", ".in");
  const std::size_t whole[] = {0};
  MemorySource memory{};
  ByteSource source = OpenMemory(&memory, input.data(), input.size(), whole, 1);
  source.give_back = [](void* /*state*/, std::size_t /*count*/) {
    return false;
  };
  const Outcome run = RunOn(source);
  EXPECT_EQ(run.out,
            DialogueCaseFile("InputAfterTheTenthNumberIsIgnored", ".out"));
  EXPECT_EQ(run.err,
            "PruebaBasica: error al devolver a la entrada estandar lo leido "
            "de mas\n");
  EXPECT_EQ(run.status, EXIT_FAILURE);
}

}  // namespace
