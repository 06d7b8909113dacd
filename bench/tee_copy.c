/* The floor of a reader that keeps the rest of a pipe for the next reader:
 * each 64 KiB is looked at with tee(2) into a pipe of its own, read out of
 * that into one buffer, then dropped from the input with splice(2) to
 * /dev/null; no byte is looked at. Beside read_copy, the pure copy, it is
 * what keeping the rest costs a reader at least. Linux only. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <unistd.h>

enum { BUFFER_SIZE = 64 * 1024 };

int main(void) {
  static char buffer[BUFFER_SIZE];
  int peek[2];
  const int sink = open("/dev/null", O_WRONLY);
  if (pipe(peek) != 0 || sink < 0) {
    return 2;
  }
  for (;;) {
    const ssize_t teed = tee(0, peek[1], sizeof buffer, 0);
    if (teed <= 0) {
      return teed == 0 ? 0 : 1;
    }
    for (ssize_t got = 0; got < teed;) {
      const ssize_t count = read(peek[0], buffer, (size_t)(teed - got));
      if (count <= 0) {
        return 1;
      }
      got += count;
    }
    if (splice(0, NULL, sink, NULL, (size_t)teed, 0) != teed) {
      return 1;
    }
  }
}
