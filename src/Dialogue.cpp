#include "Dialogue.hpp"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "NumberReader.hpp"
#include "TADColaEst.hpp"

namespace {

// Pushes out what is buffered; false once the stream has lost any output.
bool Delivered(std::FILE* out) {
  return std::fflush(out) == 0 && std::ferror(out) == 0;
}

bool ReadNumbers(StaticQueue* queue, NumberReader* in, std::FILE* out) {
  std::int32_t value = 0;
  for (std::int32_t k = 1; k <= READINGS; ++k) {
    std::fprintf(out, "\nDame el %" PRId32 " numero entero: ", k);
    if (!Delivered(out)) {
      return false;
    }
    // A failed reading leaves value as it was, so that value goes in again.
    ReadInt32(in, &value);
    Queue(queue, value);
  }
  return true;
}

void ListElements(const StaticQueue* queue, std::FILE* out) {
  std::fputc('\n', out);
  for (std::int32_t n = 1; n <= Size(queue); ++n) {
    std::fprintf(out, "%" PRId32 "\t", Element(queue, n));
  }
  std::fputc('\n', out);
}

void DrainQueue(StaticQueue* queue, std::FILE* out) {
  while (!Empty(queue)) {
    std::fprintf(out, "\nValor desencolado: %" PRId32, Dequeue(queue));
  }
}

}  // namespace

bool RunDialogue(StaticQueue* queue, NumberReader* in, std::FILE* out) {
  Initialize(queue);
  const bool asked = ReadNumbers(queue, in, out);
  if (asked) {
    ListElements(queue, out);
    DrainQueue(queue, out);
  }
  Destroy(queue);
  return asked && Delivered(out);
}
