# Cross-build for x86-64 Linux on musl, as Alpine has it, with zig 0.11,
# which brings musl and libc++; cmake/zig-install.sh installs it. The
# programs are linked statically and run here as they are.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(zig_tools ${CMAKE_CURRENT_LIST_DIR}/../zig)
execute_process(
  COMMAND ${zig_tools}/run env
  OUTPUT_VARIABLE zig_env
  RESULT_VARIABLE zig_status
  ERROR_QUIET)
if(NOT zig_status EQUAL 0)
  message(FATAL_ERROR "zig not found: run cmake/zig-install.sh (it needs npm), "
                      "or name a zig 0.11 in the environment variable ZIG.")
endif()

set(CMAKE_C_COMPILER ${zig_tools}/cc)
set(CMAKE_CXX_COMPILER ${zig_tools}/c++)
set(CMAKE_C_COMPILER_TARGET x86_64-linux-musl)
set(CMAKE_CXX_COMPILER_TARGET x86_64-linux-musl)
set(CMAKE_AR
    ${zig_tools}/ar
    CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB
    ${zig_tools}/ranlib
    CACHE FILEPATH "Archive indexer")

# Libraries and packages come from zig's musl tree only, never from the
# build machine's glibc.
string(REGEX MATCH "\"lib_dir\": \"([^\"]*)\"" zig_lib_entry "${zig_env}")
set(CMAKE_FIND_ROOT_PATH ${CMAKE_MATCH_1}/libc/musl)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
