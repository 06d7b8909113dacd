#include "StackRoom.hpp"

#include <cstddef>
#include <cstdint>

// The one place that knows how each platform sizes the main thread's stack.
#if defined(__linux__)
#include <elf.h>
#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#elif defined(__APPLE__)
#include <pthread.h>
#elif defined(_WIN32)
#include <windows.h>
#endif
#if defined(_MSC_VER)
#include <intrin.h>
#endif

namespace {

// For the frames of stdio, exit handlers and the dynamic loader below the
// caller's frame; glibc's printf takes a few kB of it. Generous on purpose:
// a limit just above what a run needs is refused with a clear line rather
// than risked with a crash. Unused where nothing is known of the stack.
[[maybe_unused]] constexpr std::size_t MARGIN = std::size_t{64} << 10;

// How far down the stack reaches now: the frame itself, not a local in it,
// since a sanitizer may move locals to a fake stack on the heap.
[[maybe_unused]] std::uintptr_t StackReach() {
#if defined(__GNUC__) || defined(__clang__)
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
#elif defined(_MSC_VER)
  return reinterpret_cast<std::uintptr_t>(_AddressOfReturnAddress());
#else
  volatile char here = 0;
  return reinterpret_cast<std::uintptr_t>(&here);
#endif
}

}  // namespace

#if defined(__linux__)

namespace {

// The kernel puts the program's file name last, at the very top of the
// stack, above the arguments and the environment.
std::size_t StackInUse() {
  const std::uintptr_t top = getauxval(AT_EXECFN);
  const std::uintptr_t reach = StackReach();
  return top > reach ? top - reach : 0;
}

// The main thread's stack grows on demand up to the soft limit in force when
// it grows, so raising that limit now is enough.
bool RoomUnderStackLimit(rlim_t needed) {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0) {
    return true;  // nothing known, nothing to refuse
  }
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed) {
    return true;
  }
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < needed) {
    return false;
  }
  limit.rlim_cur = needed;
  return setrlimit(RLIMIT_STACK, &limit) == 0;
}

// The stack's growth counts against the address-space limit like any other
// mapping, so a reservation of the same size, given back at once, tells
// whether the room is there.
bool AddressSpaceFor(std::size_t growth) {
  void* const probe = mmap(nullptr, growth, PROT_NONE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (probe == MAP_FAILED) {
    return false;
  }
  munmap(probe, growth);
  return true;
}

// The size of all that is mapped now: the first field of /proc/self/statm,
// in pages, read without stdio, which would allocate. 0 where it cannot be
// read.
std::size_t MappedNow() {
  const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (file < 0) {
    return 0;
  }
  constexpr std::size_t FIELD_ROOM = 32;
  char text[FIELD_ROOM] = {};  // NOLINT(modernize-avoid-c-arrays)
  const ssize_t count = read(file, text, sizeof text);
  close(file);
  std::size_t pages = 0;
  constexpr std::size_t DECIMAL_BASE = 10;
  for (ssize_t k = 0; k < count && text[k] >= '0' && text[k] <= '9'; ++k) {
    pages = pages * DECIMAL_BASE + static_cast<std::size_t>(text[k] - '0');
  }
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Without a limit the probe would tell nothing: it maps anywhere, not below
// the stack. Asking for the limit first spares every run a mapping.
bool RoomUnderAddressSpaceLimit(std::size_t growth) {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return true;  // nothing known, or nothing to refuse
  }
  if (AddressSpaceFor(growth)) {
    return true;
  }
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_cur >= limit.rlim_max) {
    return false;
  }
  // What is mapped now can be more than the soft limit, since the kernel
  // counts the stack that it sets up at exec against no limit; the room for
  // the growth is above the larger of the two. The kernel maps whole pages,
  // and counts them so; a page's size is a power of two, so no division
  // (a call into libgcc_s on armhf) rounds it up.
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t pages = (growth + page - 1) & ~(page - 1);
  const rlim_t raised =
      std::max(limit.rlim_cur, static_cast<rlim_t>(MappedNow())) + pages;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY || raised < limit.rlim_max
                       ? raised
                       : limit.rlim_max;
  return setrlimit(RLIMIT_AS, &limit) == 0 && AddressSpaceFor(growth);
}

}  // namespace

// Not noexcept: it calls open and read, which C++ must assume may throw, so
// that noexcept would need an exception table, whose personality routine
// would load the C++ runtime into a program that needs the C library alone.
// The program is built without exceptions too; each keeps the table out.
bool EnsureStackRoom(std::size_t bytes) {
  const std::size_t growth = bytes + MARGIN;
  return RoomUnderStackLimit(StackInUse() + growth) &&
         RoomUnderAddressSpaceLimit(growth);
}

#elif defined(__APPLE__)

// The main thread's stack is mapped whole at exec: what is left of it is all
// there is.
bool EnsureStackRoom(std::size_t bytes) {
  pthread_t self = pthread_self();
  const auto top =
      reinterpret_cast<std::uintptr_t>(pthread_get_stackaddr_np(self));
  const std::size_t used = top - StackReach();
  return pthread_get_stacksize_np(self) >= used + bytes + MARGIN;
}

#elif defined(_WIN32)

// The stack's size is fixed when the program is linked: what is left of it
// is all there is.
bool EnsureStackRoom(std::size_t bytes) {
  ULONG_PTR low = 0;
  ULONG_PTR high = 0;
  GetCurrentThreadStackLimits(&low, &high);
  return StackReach() - low >= bytes + MARGIN;
}

#else

bool EnsureStackRoom(std::size_t /*bytes*/) { return true; }

#endif
