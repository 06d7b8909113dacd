// The stack of same_names_stack.c, whose Initialize, Empty and Size share the
// queue's names; only its own check is declared here, so that a program
// can include the queue's header too.
#pragma once

#include <stdbool.h>

// Whether the stack's three operations give the stack's answers, as the
// ones that this program's calls reach. A program that the stack is
// preloaded into (STACK_PRELOADED) links without it, and finds it only when
// the library was preloaded indeed.
#if defined(STACK_PRELOADED)
__attribute__((weak))
#endif
bool StackWorks(void);
