// Reads arbitrary bytes number by number, cut into reads of sizes that the
// input chooses, and checks every reading, its value and the bytes it
// consumed, against the fscanf model.
// fmemopen is POSIX's, declared in <stdio.h>; <cstdio> need hold only ISO C's
// names.
#include <stdio.h>  // NOLINT(modernize-deprecated-headers)

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "NumberReader.hpp"
#include "fuzz_support.hpp"
#include "memory_source.hpp"

namespace {

NumberReader reader;  // its buffer kept off the fuzzing thread's stack
MemorySource memory;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const FuzzInput input = SplitFuzzInput(data, size);
  if (input.text.empty()) {
    return 0;  // fmemopen takes no empty buffer
  }
  std::vector<char> model_bytes(input.text);
  std::FILE* model = fmemopen(model_bytes.data(), model_bytes.size(), "r");
  FUZZ_CHECK(model != nullptr);
  std::size_t start = 0;  // where the current reader began
  OpenReader(&reader, OpenMemory(&memory, input.text.data(), input.text.size(),
                                 input.cuts.data(), input.cuts.size()));
  std::int32_t value = 0;
  std::int32_t expected = 0;
  for (;;) {
    const bool converted = ReadInt32(&reader, &value);
    FUZZ_CHECK(converted == ModelReadInt32(model, &expected));
    FUZZ_CHECK(value == expected);
    const std::size_t at = start + Consumed(memory, reader);
    FUZZ_CHECK(static_cast<long>(at) == std::ftell(model));
    if (!converted) {
      // Step over what stopped both readers, so the rest gets read too.
      if (std::fgetc(model) == EOF) {
        FUZZ_CHECK(at == input.text.size());
        break;
      }
      start = at + 1;
      OpenReader(&reader, OpenMemory(&memory, input.text.data() + start,
                                     input.text.size() - start,
                                     input.cuts.data(), input.cuts.size()));
    }
  }
  std::fclose(model);
  return 0;
}
