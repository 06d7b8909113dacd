/* The same dialogue as a plain C program using only the C standard I/O: the
 * baseline for whole-run timings of PruebaBasica. Its texts are the
 * program's own, so that both write the same bytes. */
#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>

#include "DialogueText.hpp"

int main(void) {
  int32_t values[10];
  int32_t value = 0;
  for (int32_t k = 1; k <= 10; ++k) {
    printf(DIALOGUE_PROMPT, k);
    fflush(stdout);
    /* A failed reading keeps the previous value, as PruebaBasica does. */
    int32_t read = 0;
    if (scanf("%" SCNd32, &read) == 1) {
      value = read;
    }
    values[k - 1] = value;
  }
  fputs(DIALOGUE_LISTING_START, stdout);
  for (int k = 0; k < 10; ++k) {
    printf(DIALOGUE_LISTED, values[k]);
  }
  fputs(DIALOGUE_LISTING_END, stdout);
  for (int k = 0; k < 10; ++k) {
    printf(DIALOGUE_DEQUEUED, values[k]);
  }
  return 0;
}
