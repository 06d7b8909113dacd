// Reads arbitrary bytes number by number and checks every reading, its
// value and the characters it consumed, against the fscanf model.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "NumberReader.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) {
    return 0;  // fmemopen takes no empty buffer
  }
  std::vector<char> ours_bytes(data, data + size);
  std::vector<char> model_bytes(ours_bytes);
  std::FILE* ours = fmemopen(ours_bytes.data(), size, "r");
  std::FILE* model = fmemopen(model_bytes.data(), size, "r");
  FUZZ_CHECK(ours != nullptr && model != nullptr);
  std::int32_t value = 0;
  std::int32_t expected = 0;
  for (;;) {
    const bool converted = ReadInt32(ours, &value);
    FUZZ_CHECK(converted == ModelReadInt32(model, &expected));
    FUZZ_CHECK(value == expected);
    FUZZ_CHECK(std::ftell(ours) == std::ftell(model));
    if (!converted) {
      // Step over what stopped both readers, so the rest gets read too.
      const int stuck = std::fgetc(ours);
      FUZZ_CHECK(stuck == std::fgetc(model));
      if (stuck == EOF) {
        break;
      }
    }
  }
  std::fclose(ours);
  std::fclose(model);
  return 0;
}
