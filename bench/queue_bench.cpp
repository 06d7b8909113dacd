// Each queue operation beside the same access on a plain array, and the drain
// beside memmove.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "TADColaEst.hpp"

namespace {

// The queue and its plain twin, both static, a record each. The twin keeps
// its index in memory too, as the record does, so that each pair differs
// only in what the operation adds. Both start a page, so that their shifts
// meet the same alignment wherever the linker puts them.
alignas(4096) StaticQueue queue;
alignas(4096) std::int32_t slots[QUEUE_CAPACITY];
std::int32_t slots_last = -1;

void FillQueue(std::int32_t count) {
  Initialize(&queue);
  for (std::int32_t i = 0; i < count; ++i) {
    Queue(&queue, i);
  }
}

void FillSlots(std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    slots[i] = i;
  }
}

// ---- constant-time operations, each with its plain-array twin ----

void BM_Queue(benchmark::State& state) {
  Initialize(&queue);
  std::int32_t value = 0;
  for (auto _ : state) {
    if (Size(&queue) == QUEUE_CAPACITY) {
      Initialize(&queue);
    }
    Queue(&queue, value++);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Queue);

void BM_ArrayStore(benchmark::State& state) {
  slots_last = -1;
  std::int32_t value = 0;
  for (auto _ : state) {
    if (slots_last == QUEUE_CAPACITY - 1) {
      slots_last = -1;
    }
    slots[++slots_last] = value++;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ArrayStore);

void BM_Element(benchmark::State& state) {
  FillQueue(QUEUE_CAPACITY);
  std::int32_t position = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Element(&queue, position));
    position = position == QUEUE_CAPACITY ? 1 : position + 1;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Element);

void BM_ArrayLoad(benchmark::State& state) {
  FillSlots(QUEUE_CAPACITY);
  std::int32_t position = 1;
  for (auto _ : state) {
    // Not const: the benchmark library keeps a value alive only through a
    // reference it may write.
    std::int32_t element = slots[position - 1];
    benchmark::DoNotOptimize(element);
    position = position == QUEUE_CAPACITY ? 1 : position + 1;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ArrayLoad);

// Front, Final, Size and Empty: one read of a queue that does not change.
template <typename Read>
void BM_Read(benchmark::State& state, Read read) {
  FillQueue(10);
  for (auto _ : state) {
    benchmark::DoNotOptimize(read(&queue));
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(BM_Read, Front, Front);
BENCHMARK_CAPTURE(BM_Read, Final, Final);
BENCHMARK_CAPTURE(BM_Read, Size, Size);
BENCHMARK_CAPTURE(BM_Read, Empty, Empty);

// The twin of Front, Final, Size and Empty: one load of a known slot.
void BM_ArrayFixedLoad(benchmark::State& state) {
  FillSlots(10);
  for (auto _ : state) {
    std::int32_t element = slots[9];
    benchmark::DoNotOptimize(element);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ArrayFixedLoad);

// ---- the drain: n elements in, then Dequeue until empty ----

// Bytes that the shifts of one drain of n elements move.
std::int64_t DrainBytes(std::int64_t n) {
  return n * (n - 1) / 2 * std::int64_t{sizeof(std::int32_t)};
}

// Those bytes over every iteration; iterations() is unsigned before Google
// Benchmark 1.6.
void SetDrainBytes(benchmark::State& state, std::int64_t n) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          DrainBytes(n));
}

void BM_Drain(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    FillQueue(n);
    while (!Empty(&queue)) {
      benchmark::DoNotOptimize(Dequeue(&queue));
    }
  }
  SetDrainBytes(state, n);
}
BENCHMARK(BM_Drain)->RangeMultiplier(10)->Range(10, QUEUE_CAPACITY);

void BM_DrainMemmove(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    FillSlots(n);
    for (std::int32_t last = n - 1; last >= 0; --last) {
      benchmark::DoNotOptimize(slots[0]);
      std::memmove(&slots[0], &slots[1],
                   static_cast<std::size_t>(last) * sizeof slots[0]);
    }
    benchmark::ClobberMemory();
  }
  SetDrainBytes(state, n);
}
BENCHMARK(BM_DrainMemmove)->RangeMultiplier(10)->Range(10, QUEUE_CAPACITY);

}  // namespace
