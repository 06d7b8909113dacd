// Runs the whole dialogue over arbitrary input, cut into reads of sizes that
// the input chooses, and checks the structure of its output: ten prompts, a
// listing of ten tab-terminated values, then ten removals equal to the
// listing, nothing more. The values must be those that the fscanf model reads
// from the same input.
// fmemopen and open_memstream are POSIX's, declared in <stdio.h>; <cstdio>
// need hold only ISO C's names.
#include <stdio.h>  // NOLINT(modernize-deprecated-headers)

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Dialogue.hpp"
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

// Walks the output, failing on the first byte out of place.
class OutputParser {
 public:
  explicit OutputParser(std::string_view text) : rest_(text) {}

  void Literal(std::string_view expected) {
    FUZZ_CHECK(rest_.substr(0, expected.size()) == expected);
    rest_.remove_prefix(expected.size());
  }

  std::int32_t Number() {
    const std::string digits(rest_.substr(0, 12));
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    FUZZ_CHECK(end != digits.c_str());
    FUZZ_CHECK(value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max());
    rest_.remove_prefix(static_cast<std::size_t>(end - digits.c_str()));
    return static_cast<std::int32_t>(value);
  }

  [[nodiscard]] bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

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

  OutputParser parser(std::string_view(output, output_size));
  for (int k = 1; k <= READINGS; ++k) {
    parser.Literal("\nDame el " + std::to_string(k) + " numero entero: ");
  }
  parser.Literal("\n");
  Values listed{};
  for (std::int32_t& value : listed) {
    value = parser.Number();
    parser.Literal("\t");
  }
  parser.Literal("\n");
  for (const std::int32_t value : listed) {
    parser.Literal("\nValor desencolado: ");
    FUZZ_CHECK(parser.Number() == value);
  }
  FUZZ_CHECK(parser.AtEnd());
  FUZZ_CHECK(listed == expected);
  FUZZ_CHECK(Empty(&queue));
  std::free(output);
  return 0;
}
