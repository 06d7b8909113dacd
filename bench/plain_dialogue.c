/* The same dialogue as a plain C program using only the C standard I/O: the
 * baseline for whole-run timings of PruebaBasica. */
#include <stdio.h>

int main(void) {
  int values[10];
  int value = 0;
  for (int k = 1; k <= 10; ++k) {
    printf("\nDame el %d numero entero: ", k);
    fflush(stdout);
    /* A failed reading keeps the previous value, as PruebaBasica does. */
    int read = 0;
    if (scanf("%d", &read) == 1) {
      value = read;
    }
    values[k - 1] = value;
  }
  printf("\n");
  for (int k = 0; k < 10; ++k) {
    printf("%d\t", values[k]);
  }
  printf("\n");
  for (int k = 0; k < 10; ++k) {
    printf("\nValor desencolado: %d", values[k]);
  }
  return 0;
}
