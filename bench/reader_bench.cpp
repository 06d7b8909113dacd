// The number reader beside fscanf("%d"), both reading every number of the
// same large in-memory text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "NumberReader.hpp"

namespace {

// About 16 MiB of numbers of every length, with blanks of every kind.
const std::string& MixedInput() {
  static const std::string text = [] {
    std::string built;
    const char* const pieces[] = {"7 ",     "-42\t",           "123456789\n",
                                  "  +0 ",  "\r\n-2147483648", " 99\v",
                                  "\f1000 "};
    while (built.size() < (std::size_t{16} << 20)) {
      for (const char* piece : pieces) {
        built += piece;
      }
    }
    return built;
  }();
  return text;
}

template <typename ReadOne>
void ReadAll(benchmark::State& state, ReadOne read_one) {
  std::string text = MixedInput();
  for (auto _ : state) {
    std::FILE* in = fmemopen(text.data(), text.size(), "r");
    std::int32_t value = 0;
    while (read_one(in, &value)) {
      benchmark::DoNotOptimize(value);
    }
    std::fclose(in);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(text.size()));
}

void BM_ReadInt32(benchmark::State& state) {
  ReadAll(state, [](std::FILE* in, std::int32_t* value) {
    return ReadInt32(in, value);
  });
}
BENCHMARK(BM_ReadInt32)->Unit(benchmark::kMillisecond);

// The baseline; every number of the input is in range, where %d is defined.
void BM_Fscanf(benchmark::State& state) {
  ReadAll(state, [](std::FILE* in, std::int32_t* value) {
    int read = 0;
    const bool converted = std::fscanf(in, "%d", &read) == 1;
    *value = read;
    return converted;
  });
}
BENCHMARK(BM_Fscanf)->Unit(benchmark::kMillisecond);

}  // namespace
