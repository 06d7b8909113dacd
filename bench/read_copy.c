/* The pure copy of an input: read(2) of 64 KiB at a time into one buffer,
 * and nothing else; no byte is looked at. A program that reads its whole
 * input pays this copy out of the kernel, in reads of its own size. With a
 * size in bytes as its argument, it reads that much at a time instead (4096:
 * what a Linux pipe gives a reader that asks its block size). POSIX only. */
#define _POSIX_C_SOURCE 200809L
#include <stdlib.h>
#include <unistd.h>

enum { BUFFER_SIZE = 64 * 1024 };

int main(int argc, char** argv) {
  static char buffer[BUFFER_SIZE];
  size_t size = sizeof buffer;
  if (argc > 1) {
    const long asked = strtol(argv[1], NULL, 10);
    if (asked < 1 || asked > BUFFER_SIZE) {
      return 2;
    }
    size = (size_t)asked;
  }
  while (read(0, buffer, size) > 0) {
  }
  return 0;
}
