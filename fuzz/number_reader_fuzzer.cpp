// Reads arbitrary bytes number by number and checks every reading against
// glibc's fscanf("%ld"), which follows the same reading rules and saturates
// at the long range; clamped to 32 bits, it gives the expected value.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "NumberReader.hpp"
#include "fuzz_check.hpp"

namespace {

std::int32_t Clamp(long value) {
  constexpr long LOWEST = std::numeric_limits<std::int32_t>::min();
  constexpr long HIGHEST = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(
      value < LOWEST ? LOWEST : (value > HIGHEST ? HIGHEST : value));
}

}  // namespace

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
  for (;;) {
    const std::int32_t before = value;
    const bool converted = ReadInt32(ours, &value);
    long expected = 0;
    const bool model_converted = std::fscanf(model, "%ld", &expected) == 1;
    FUZZ_CHECK(converted == model_converted);
    FUZZ_CHECK(value == (converted ? Clamp(expected) : before));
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
