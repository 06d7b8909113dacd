// The golden dialogue cases run in-process, with the input cut into reads of
// every size down to one byte, so that every number, sign and blank run is
// also split across refills. The program tests feed the same cases whole.
#include "Dialogue.hpp"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DialogueText.hpp"
#include "NumberReader.hpp"
#include "TADColaEst.hpp"
#include "case_name.hpp"
#include "dialogue_cases.hpp"
#include "memory_source.hpp"

namespace {

long ProcessId() {
#if defined(_WIN32)
  return _getpid();
#else
  return static_cast<long>(getpid());
#endif
}

// A binary file of the test's own, removed however the test ends. Named
// after the test and its process, not by tmpfile, whose names on Windows
// repeat from one process to the next, so that tests running side by side,
// here or in another build, never share one.
class ScratchFile {
 public:
  explicit ScratchFile(const char* stream) {
    std::string test =
        testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');
    path_ = testing::TempDir() + "dialogue_" + test + "_" +
            std::to_string(ProcessId()) + "." + stream;
    file_ = std::fopen(path_.c_str(), "w+b");
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() {
    if (file_ != nullptr) {
      std::fclose(file_);
    }
    std::remove(path_.c_str());
  }

  [[nodiscard]] std::FILE* Get() const { return file_; }

  // Everything written to it so far.
  [[nodiscard]] std::string Contents() const {
    std::string text;
    if (std::fseek(file_, 0, SEEK_SET) != 0) {
      ADD_FAILURE() << path_ << " cannot be read back";
      return text;
    }
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
      text.push_back(static_cast<char>(c));
    }
    EXPECT_EQ(std::ferror(file_), 0);
    return text;
  }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};

// Too large for a test's stack, both of them.
StaticQueue queue;
NumberReader reader;

struct Outcome {
  std::string out;
  std::string err;
  int status;
};

Outcome RunOn(ByteSource source) {
  const ScratchFile out("out");
  const ScratchFile err("err");
  if (out.Get() == nullptr || err.Get() == nullptr) {
    ADD_FAILURE() << "no scratch file";
    return {};
  }
  OpenReader(&reader, source);
  const int status = RunDialogue(&queue, &reader, out.Get(), err.Get());
  return {out.Contents(), err.Contents(), status};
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
                         testing::ValuesIn(DialogueCaseNames()), OwnName);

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
  EXPECT_EQ(run.err, DIALOGUE_GIVE_BACK_ERROR);
  EXPECT_EQ(run.status, EXIT_FAILURE);
}

}  // namespace
