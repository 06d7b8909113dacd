# Cross-build for macOS from Linux with zig 0.11.0, whose cc and c++ bring
# clang, libc++ and the macOS headers and libraries to link against. It is
# pinned in package-lock.json; cmake/zig-install.sh installs it outside the
# clone, and the environment variable ZIG may name another zig instead. The
# programs built are only built: nothing here can run them.
#   PRUEBABASICA_MACOS_ARCH  aarch64 (Apple silicon, the default) or x86_64
#                            (Intel)
# Its old name, MACOS_ARCH, still works for this release, with a warning.
if(DEFINED CACHE{MACOS_ARCH})
  message(DEPRECATION "MACOS_ARCH is now PRUEBABASICA_MACOS_ARCH: set that "
                      "instead. The old name goes in the next major release.")
  set(PRUEBABASICA_MACOS_ARCH
      "$CACHE{MACOS_ARCH}"
      CACHE STRING "The macOS architecture to build for: aarch64 or x86_64"
            FORCE)
  unset(MACOS_ARCH CACHE)
endif()
set(PRUEBABASICA_MACOS_ARCH
    aarch64
    CACHE STRING "The macOS architecture to build for: aarch64 or x86_64")
set_property(CACHE PRUEBABASICA_MACOS_ARCH PROPERTY STRINGS aarch64 x86_64)
if(NOT PRUEBABASICA_MACOS_ARCH MATCHES "^(aarch64|x86_64)$")
  message(FATAL_ERROR "PRUEBABASICA_MACOS_ARCH is aarch64 or x86_64, not "
                      "'${PRUEBABASICA_MACOS_ARCH}'.")
endif()
# The checks that CMake compiles build for the same architecture.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PRUEBABASICA_MACOS_ARCH)

set(CMAKE_SYSTEM_NAME Darwin)
if(PRUEBABASICA_MACOS_ARCH STREQUAL "aarch64")
  set(CMAKE_SYSTEM_PROCESSOR arm64)  # as macOS itself names it
else()
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
endif()

set(ZIG_TARGET ${PRUEBABASICA_MACOS_ARCH}-macos)
include(${CMAKE_CURRENT_LIST_DIR}/zig/toolchain.cmake)
# zig 0.11 cannot yet link LTO objects for Mach-O, so a request for
# interprocedural optimisation (as the release preset makes) gets none.
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION OFF)

# Libraries and packages come from macOS builds of them only, never from the
# build machine: list their prefixes in CMAKE_FIND_ROOT_PATH (Google
# Benchmark, an installed tree of this project). The root that is always there
# is zig's own macOS library folder, which holds no packages.
list(APPEND CMAKE_FIND_ROOT_PATH ${ZIG_LIB_DIR}/libc/darwin)
