// Console program: asks for ten integers, lists them, then dequeues them all.
#include <cstdio>
#include <cstdlib>

#include "Dialogue.hpp"

namespace {

// A run whose output was lost (a full disk, a closed stream) must not report
// success.
int OutputStatus(std::FILE* out) {
  if (std::fflush(out) == 0 && std::ferror(out) == 0) {
    return EXIT_SUCCESS;
  }
  std::fputs("PruebaBasica: error al escribir en la salida estandar\n", stderr);
  return EXIT_FAILURE;
}

}  // namespace

int main() {
  StaticQueue queue;  // the run's one record, in main's own storage
  RunDialogue(&queue, stdin, stdout);
  return OutputStatus(stdout);
}
