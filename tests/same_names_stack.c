// Another type's operations under three of the queue's names, as a program
// or a library of its own may well have them: a stack whose count comes
// first. Linked into a program with the shared queue, or preloaded before
// it, they must serve their own callers alone: were the queue's calls to
// reach them, they would read the front slot of the queue as a count.
#include "same_names_stack.h"

#include <stdbool.h>
#include <stdint.h>

enum { STACK_CAPACITY = 4 };

typedef struct Stack {
  int32_t count;
  int32_t items[STACK_CAPACITY];
} Stack;

void Initialize(Stack* stack);
bool Empty(const Stack* stack);
int32_t Size(const Stack* stack);

void Initialize(Stack* stack) { stack->count = 0; }

bool Empty(const Stack* stack) { return stack->count == 0; }

int32_t Size(const Stack* stack) { return stack->count; }

static void Push(Stack* stack, int32_t value) {
  stack->items[stack->count] = value;
  ++stack->count;
}

bool StackWorks(void) {
  Stack stack;
  Initialize(&stack);
  const bool empty_at_first = Empty(&stack);
  Push(&stack, 3);
  Push(&stack, 4);
  return empty_at_first && !Empty(&stack) && Size(&stack) == 2 &&
         stack.items[1] == 4;
}
