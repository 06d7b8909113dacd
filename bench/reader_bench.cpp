// The number reader beside fscanf("%d"), both reading every number of the
// same large in-memory text: numbers of every length, and the four shapes of
// long runs. The copy of the same bytes in pieces of the reader's buffer,
// which any reader of a file pays, is the floor beside them.
#include <benchmark/benchmark.h>
// fmemopen is POSIX's, declared in <stdio.h>; <cstdio> need hold only ISO C's
// names.
#include <stdio.h>  // NOLINT(modernize-deprecated-headers)

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "NumberReader.hpp"
#include "memory_source.hpp"
#include "shapes.hpp"

namespace {

constexpr std::size_t TEXT_BYTES = std::size_t{16} << 20;

// About 16 MiB of numbers of every length, with blanks of every kind; every
// number is in range, where %d is defined.
std::string MixedNumbers(std::size_t size) {
  std::string built;
  const char* const pieces[] = {"7 ",     "-42\t",           "123456789\n",
                                "  +0 ",  "\r\n-2147483648", " 99\v",
                                "\f1000 "};
  while (built.size() < size) {
    for (const char* piece : pieces) {
      built += piece;
    }
  }
  return built;
}

const std::vector<Shape>& Texts() {
  static const std::vector<Shape> texts = [] {
    std::vector<Shape> all = {
        {"numbers", "numbers of every length", MixedNumbers}};
    all.insert(all.end(), Shapes().begin(), Shapes().end());
    return all;
  }();
  return texts;
}

const std::string& Text(std::size_t index) {
  static std::vector<std::string> made(Texts().size());
  if (made[index].empty()) {
    made[index] = Texts()[index].make(TEXT_BYTES);
  }
  return made[index];
}

void SetBytes(benchmark::State& state, const std::string& text) {
  // iterations() is unsigned before Google Benchmark 1.6.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  state.SetLabel(Texts()[static_cast<std::size_t>(state.range(0))].name);
}

NumberReader reader;  // as in the program: its buffer off the stack
MemorySource memory;

void BM_ReadInt32(benchmark::State& state) {
  const std::string& text = Text(static_cast<std::size_t>(state.range(0)));
  const std::size_t whole_buffers[] = {0};
  for (auto _ : state) {
    OpenReader(&reader,
               OpenMemory(&memory, text.data(), text.size(), whole_buffers, 1));
    std::int32_t value = 0;
    while (ReadInt32(&reader, &value)) {
      benchmark::DoNotOptimize(value);
    }
  }
  SetBytes(state, text);
}

void BM_Fscanf(benchmark::State& state) {
  std::string text = Text(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::FILE* in = fmemopen(text.data(), text.size(), "r");
    int value = 0;
    while (std::fscanf(in, "%d", &value) == 1) {
      benchmark::DoNotOptimize(value);
    }
    std::fclose(in);
  }
  SetBytes(state, text);
}

void BM_CopyInPieces(benchmark::State& state) {
  const std::string& text = Text(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    for (std::size_t at = 0; at < text.size(); at += READER_BUFFER_SIZE) {
      const std::size_t size = std::min(READER_BUFFER_SIZE, text.size() - at);
      std::memcpy(reader.buffer, text.data() + at, size);
      benchmark::ClobberMemory();
    }
  }
  SetBytes(state, text);
}

void EveryText(benchmark::internal::Benchmark* row) {
  for (std::size_t k = 0; k < Texts().size(); ++k) {
    row->Arg(static_cast<std::int64_t>(k));
  }
  row->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadInt32)->Apply(EveryText);
BENCHMARK(BM_Fscanf)->Apply(EveryText);
BENCHMARK(BM_CopyInPieces)->Apply(EveryText);

}  // namespace
