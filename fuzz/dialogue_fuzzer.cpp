// Runs the whole dialogue over arbitrary input, cut into reads of sizes that
// the input chooses, and checks its output byte for byte against the one
// that the values of the fscanf model, read from the same input, make in
// the dialogue's texts.
// fmemopen and open_memstream are POSIX's, declared in <stdio.h>; <cstdio>
// need hold only ISO C's names.
#include <stdio.h>  // NOLINT(modernize-deprecated-headers)

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Dialogue.hpp"
#include "DialogueText.hpp"
#include "NumberReader.hpp"
#include "TADColaEst.hpp"
#include "fuzz_support.hpp"
#include "memory_source.hpp"

namespace {

using Values = std::array<std::int32_t, READINGS>;

std::FILE* OpenInput(std::vector<char>* bytes) {
  // fmemopen takes no empty buffer.
  return bytes->empty() ? std::fopen("/dev/null", "r")
                        : fmemopen(bytes->data(), bytes->size(), "r");
}

Values ExpectedValues(std::vector<char> bytes) {
  std::FILE* in = OpenInput(&bytes);
  FUZZ_CHECK(in != nullptr);
  Values values{};
  std::int32_t value = 0;
  for (std::int32_t& slot : values) {
    ModelReadInt32(in, &value);  // a failed reading keeps the last value
    slot = value;
  }
  std::fclose(in);
  return values;
}

// What the dialogue must write after these readings, in its own texts: ten
// prompts, the listing front to rear, then the values dequeued in the same
// order.
std::string ExpectedOutput(const Values& values) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  FUZZ_CHECK(out != nullptr);
  for (std::int32_t k = 1; k <= READINGS; ++k) {
    std::fprintf(out, DIALOGUE_PROMPT, k);
  }
  std::fputs(DIALOGUE_LISTING_START, out);
  for (const std::int32_t value : values) {
    std::fprintf(out, DIALOGUE_LISTED, value);
  }
  std::fputs(DIALOGUE_LISTING_END, out);
  for (const std::int32_t value : values) {
    std::fprintf(out, DIALOGUE_DEQUEUED, value);
  }
  std::fclose(out);
  std::string expected(text, size);
  std::free(text);
  return expected;
}

// A few bytes of text from at on, with its line feeds and tabs spelled out.
std::string Excerpt(std::string_view text, std::size_t at) {
  constexpr std::size_t LENGTH = 40;
  std::string shown;
  for (const char c : text.substr(std::min(at, text.size()), LENGTH)) {
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else {
      shown += c;
    }
  }
  return shown;
}

// Fails unless the output is the expected one, saying where they part.
void CheckOutput(std::string_view output, std::string_view expected) {
  if (output == expected) {
    return;
  }
  const auto parted = std::mismatch(output.begin(), output.end(),
                                    expected.begin(), expected.end());
  const auto at = static_cast<std::size_t>(parted.first - output.begin());
  std::fprintf(stderr,
               "the output differs from the model at byte %zu\n"
               "  model:  %s\n  output: %s\n",
               at, Excerpt(expected, at).c_str(), Excerpt(output, at).c_str());
  FUZZ_CHECK(output == expected);
}

// Too large for the stack of a fuzzing thread, both of them.
StaticQueue queue;
NumberReader reader;
MemorySource memory;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const FuzzInput input = SplitFuzzInput(data, size);
  const Values expected = ExpectedValues(input.text);
  OpenReader(&reader, OpenMemory(&memory, input.text.data(), input.text.size(),
                                 input.cuts.data(), input.cuts.size()));
  char* output = nullptr;
  std::size_t output_size = 0;
  std::FILE* out = open_memstream(&output, &output_size);
  FUZZ_CHECK(out != nullptr);
  FUZZ_CHECK(RunDialogue(&queue, &reader, out, stderr) == 0);
  std::fclose(out);

  CheckOutput(std::string_view(output, output_size), ExpectedOutput(expected));
  FUZZ_CHECK(Empty(&queue));
  std::free(output);
  return 0;
}
