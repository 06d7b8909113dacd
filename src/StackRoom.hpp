// Room on the main thread's stack for a large automatic object, checked
// before the frame that holds it is entered.
#pragma once

#include <cstddef>

// True when the stack can take bytes more than it holds at the call, plus a
// margin for the C library's calls below that. Where the platform lets the
// stack grow up to its limit, raises the soft limit when the hard limit
// allows. False when neither holds.
bool EnsureStackRoom(std::size_t bytes) noexcept;
