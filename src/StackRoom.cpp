#include "StackRoom.hpp"

#include <cstdint>

// The one place that knows how each platform sizes the main thread's stack.
#if defined(__linux__)
#include <sys/auxv.h>
#include <sys/resource.h>
#elif defined(__APPLE__)
#include <pthread.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace {

// For the frames of stdio, exit handlers and the dynamic loader below the
// caller's frame; glibc's printf takes a few kB of it. Generous on purpose:
// a limit just above what a run needs is refused with a clear line rather
// than risked with a crash.
constexpr std::size_t MARGIN = std::size_t{64} << 10;

// The stack grows down, so the address of a local in the caller's frame marks
// how far it reaches now.
[[maybe_unused]] std::uintptr_t AddressOf(const volatile char* local) {
  return reinterpret_cast<std::uintptr_t>(local);
}

}  // namespace

#if defined(__linux__)

namespace {

// The kernel puts the program's file name last, at the very top of the
// stack, above the arguments and the environment.
std::size_t StackInUse(std::uintptr_t reach) {
  const std::uintptr_t top = getauxval(AT_EXECFN);
  return top > reach ? top - reach : 0;
}

}  // namespace

// The main thread's stack grows on demand up to the soft limit in force when
// it grows, so raising that limit now is enough.
bool EnsureStackRoom(std::size_t bytes) noexcept {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0) {
    return true;  // nothing known, nothing to refuse
  }
  volatile char here = 0;
  const rlim_t needed = StackInUse(AddressOf(&here)) + bytes + MARGIN;
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed) {
    return true;
  }
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < needed) {
    return false;
  }
  limit.rlim_cur = needed;
  return setrlimit(RLIMIT_STACK, &limit) == 0;
}

#elif defined(__APPLE__)

// The main thread's stack is mapped whole at exec: what is left of it is all
// there is.
bool EnsureStackRoom(std::size_t bytes) noexcept {
  pthread_t self = pthread_self();
  const auto top =
      reinterpret_cast<std::uintptr_t>(pthread_get_stackaddr_np(self));
  volatile char here = 0;
  const std::size_t used = top - AddressOf(&here);
  return pthread_get_stacksize_np(self) >= used + bytes + MARGIN;
}

#elif defined(_WIN32)

// The stack's size is fixed when the program is linked: what is left of it
// is all there is.
bool EnsureStackRoom(std::size_t bytes) noexcept {
  ULONG_PTR low = 0;
  ULONG_PTR high = 0;
  GetCurrentThreadStackLimits(&low, &high);
  volatile char here = 0;
  return AddressOf(&here) - low >= bytes + MARGIN;
}

#else

bool EnsureStackRoom(std::size_t /*bytes*/) noexcept { return true; }

#endif
