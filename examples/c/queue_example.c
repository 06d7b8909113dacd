/* The C++ example's program in C11: the installed queue used from C, with
 * the same record and operations and the same line on standard output,
 * "1 4 2 4 | 1 2 3 4 | 0" and a line feed. Linked to the static library, it
 * needs no C++ runtime. */
#include <inttypes.h>
#include <stdio.h>

#include <TADColaEst.hpp>

/* Static: the record is large for a stack. */
static StaticQueue queue;

int main(void) {
  Initialize(&queue);
  for (int32_t value = 1; value <= 4; ++value) {
    Queue(&queue, value);
  }
  const int32_t read[] = {Front(&queue), Final(&queue), Element(&queue, 2),
                          Size(&queue)};
  for (size_t k = 0; k < sizeof read / sizeof read[0]; ++k) {
    printf("%" PRId32 " ", read[k]);
  }
  printf("|");
  while (!Empty(&queue)) {
    printf(" %" PRId32, Dequeue(&queue));
  }
  printf(" | %" PRId32 "\n", Size(&queue));
  Destroy(&queue);
  return 0;
}
