// A program that uses the shared queue while Initialize, Empty and Size of
// another type come first in the order that the dynamic loader searches:
// linked into the program itself, or preloaded (STACK_PRELOADED). The
// queue's operations that call one another (Dequeue, Front and Final call
// Empty's code, Element Size's, Destroy Initialize's) must reach the
// queue's own code. The program does not call those three itself: its own
// would answer. Exits with 0 when every check holds; a wrong value is named
// on standard error, and a queue that takes its front slot for a count
// fails with its message on standard output.
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>

#include "TADColaEst.hpp"
#include "same_names_stack.h"

static StaticQueue queue;
static int failures;

static void Expect(bool holds, const char* what) {
  if (!holds) {
    fprintf(stderr, "wrong: %s\n", what);
    ++failures;
  }
}

int main(void) {
#if defined(STACK_PRELOADED)
  if (!StackWorks) {
    fputs("the stack's library was not preloaded\n", stderr);
    return EXIT_FAILURE;
  }
#endif
  Expect(StackWorks(), "the stack's own Initialize, Empty and Size");
  // Destroy empties a record in any state, here the one that static storage
  // starts with; a 0 at the front is what the stack would take for an empty
  // one.
  Destroy(&queue);
  Queue(&queue, 0);
  Queue(&queue, 7);
  Expect(Element(&queue, 2) == 7, "Element(2) of 0 7 is 7");
  Expect(Front(&queue) == 0, "Front of 0 7 is 0");
  Expect(Final(&queue) == 7, "Final of 0 7 is 7");
  Expect(Dequeue(&queue) == 0, "Dequeue of 0 7 gives 0");
  Expect(Front(&queue) == 7 && Final(&queue) == 7 && Element(&queue, 1) == 7,
         "7 alone is left");
  Queue(&queue, 0);
  Destroy(&queue);
  Queue(&queue, 5);
  Expect(Front(&queue) == 5 && Final(&queue) == 5 && Element(&queue, 1) == 5,
         "5 alone after Destroy and Queue(5)");
  return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
