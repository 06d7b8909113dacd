// A reader's source in memory, for the tests, the fuzzers and the benchmarks:
// bytes handed out in reads of sizes chosen in turn, so that the input can be
// split anywhere, and taken back when the reader gives them back.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "NumberReader.hpp"

// The bytes and the read sizes must outlive the source. Read k takes at most
// cuts[k % cut_count] bytes (0: all that is asked); cut_count is at least 1.
struct MemorySource {
  const char* bytes;
  std::size_t size;
  std::size_t handed;  // how many bytes the reads have taken
  const std::size_t* cuts;
  std::size_t cut_count;
  std::size_t next_cut;
};

inline long ReadMemory(void* state, char* into, std::size_t size) {
  auto* memory = static_cast<MemorySource*>(state);
  std::size_t cut = memory->cuts[memory->next_cut % memory->cut_count];
  ++memory->next_cut;
  if (cut == 0 || cut > size) {
    cut = size;
  }
  const std::size_t count = std::min(cut, memory->size - memory->handed);
  if (count != 0) {  // the bytes may be null when there are none
    std::memcpy(into, memory->bytes + memory->handed, count);
  }
  memory->handed += count;
  return static_cast<long>(count);
}

inline bool GiveBackToMemory(void* state, std::size_t count) {
  static_cast<MemorySource*>(state)->handed -= count;
  return true;
}

inline ByteSource OpenMemory(MemorySource* memory, const char* bytes,
                             std::size_t size, const std::size_t* cuts,
                             std::size_t cut_count) {
  *memory = MemorySource{bytes, size, 0, cuts, cut_count, 0};
  return ByteSource{ReadMemory, GiveBackToMemory, memory};
}

// How many bytes of memory the readings of reader have consumed.
inline std::size_t Consumed(const MemorySource& memory,
                            const NumberReader& reader) {
  return memory.handed - (reader.end - reader.position);
}
