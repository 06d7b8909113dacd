#include "Dialogue.hpp"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

// Plays the dialogue; true when all of its output was delivered.
bool Converse(StaticQueue* queue, NumberReader* in, std::FILE* out) {
  Initialize(queue);
  const bool asked = ReadNumbers(queue, in, out);
  if (asked) {
    ListElements(queue, out);
    DrainQueue(queue, out);
  }
  Destroy(queue);
  return asked && Delivered(out);
}

// A run that lost its input or its output must not report success; each
// loss gets its own line.
constexpr const char* READ_ERROR =
    "PruebaBasica: error al leer la entrada estandar\n";
constexpr const char* GIVE_BACK_ERROR =
    "PruebaBasica: error al devolver a la entrada estandar lo leido de mas\n";
constexpr const char* WRITE_ERROR =
    "PruebaBasica: error al escribir en la salida estandar\n";

// Passes ok on, and writes line on err when it is false.
bool Reported(bool ok, const char* line, std::FILE* err) {
  if (!ok) {
    std::fputs(line, err);
  }
  return ok;
}

}  // namespace

int RunDialogue(StaticQueue* queue, NumberReader* in, std::FILE* out,
                std::FILE* err) {
  const bool delivered = Converse(queue, in, out);
  // What follows the last reading stays for whoever reads the input next.
  const bool given_back = GiveBackUnread(in);
  const bool read = Reported(!ReadFailed(in), READ_ERROR, err);
  const bool kept = Reported(given_back, GIVE_BACK_ERROR, err);
  const bool written = Reported(delivered, WRITE_ERROR, err);
  return read && kept && written ? EXIT_SUCCESS : EXIT_FAILURE;
}
