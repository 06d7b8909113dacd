// Room on the main thread's stack for a large automatic object, checked
// before the frame that holds it is entered.
#pragma once

#include <cstddef>

// True when the stack can take bytes more than it holds at the call, plus a
// margin for the C library's calls below that, under both the stack limit
// and the address-space limit. Where the platform lets the stack grow up to
// its limit, raises either soft limit when its hard limit allows. False when
// neither holds.
bool EnsureStackRoom(std::size_t bytes);
