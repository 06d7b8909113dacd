# Cross-build for macOS from Linux with zig 0.11.0, whose cc and c++ bring
# clang, libc++ and the macOS headers and libraries to link against. It is
# pinned in package-lock.json; cmake/zig-install.sh installs it outside the
# clone, and the environment variable ZIG may name another zig instead. The
# programs built are only built: nothing here can run them.
#   MACOS_ARCH  aarch64 (Apple silicon, the default) or x86_64 (Intel)
set(MACOS_ARCH
    aarch64
    CACHE STRING "The macOS architecture to build for: aarch64 or x86_64")
set_property(CACHE MACOS_ARCH PROPERTY STRINGS aarch64 x86_64)
if(NOT MACOS_ARCH MATCHES "^(aarch64|x86_64)$")
  message(FATAL_ERROR "MACOS_ARCH is aarch64 or x86_64, not '${MACOS_ARCH}'.")
endif()
# The checks that CMake compiles build for the same architecture.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MACOS_ARCH)

set(CMAKE_SYSTEM_NAME Darwin)
if(MACOS_ARCH STREQUAL "aarch64")
  set(CMAKE_SYSTEM_PROCESSOR arm64)  # as macOS itself names it
else()
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
endif()

set(zig_tools ${CMAKE_CURRENT_LIST_DIR}/zig)
execute_process(
  COMMAND ${zig_tools}/run version
  OUTPUT_VARIABLE zig_version
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE zig_status
  ERROR_QUIET)
if(NOT zig_status EQUAL 0)
  message(FATAL_ERROR "zig not found: run cmake/zig-install.sh (it needs npm), "
                      "or name a zig 0.11 in the environment variable ZIG.")
endif()
if(NOT zig_version VERSION_EQUAL 0.11.0)
  message(WARNING "zig ${zig_version}: this toolchain is made for zig 0.11.0.")
endif()

set(CMAKE_C_COMPILER ${zig_tools}/cc)
set(CMAKE_CXX_COMPILER ${zig_tools}/c++)
set(CMAKE_C_COMPILER_TARGET ${MACOS_ARCH}-macos)
set(CMAKE_CXX_COMPILER_TARGET ${MACOS_ARCH}-macos)
# zig 0.11 cannot yet link LTO objects for Mach-O, so a request for
# interprocedural optimisation (as the release preset makes) gets none.
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION OFF)
# zig's archiver writes the Mach-O symbol table that Apple's linker wants.
set(CMAKE_AR
    ${zig_tools}/ar
    CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB
    ${zig_tools}/ranlib
    CACHE FILEPATH "Archive indexer")

# Libraries and packages come from macOS builds of them only, never from the
# build machine: list their prefixes in CMAKE_FIND_ROOT_PATH (Google
# Benchmark, an installed tree of this project). The root that is always there
# is zig's own macOS library folder, which holds no packages.
execute_process(
  COMMAND ${zig_tools}/run env
  OUTPUT_VARIABLE zig_env
  ERROR_QUIET)
string(REGEX MATCH "\"lib_dir\": \"([^\"]*)\"" zig_lib_entry "${zig_env}")
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_MATCH_1}/libc/darwin)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
