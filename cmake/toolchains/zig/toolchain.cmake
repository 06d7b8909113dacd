# What the zig toolchain files share: zig 0.11, run through the wrappers in
# this folder, as the C and C++ compilers, the archiver and its indexer, for
# ZIG_TARGET, which the including file sets first. Sets ZIG_LIB_DIR, zig's
# own library folder, whose libc/ holds each target's C library.
set(zig_tools ${CMAKE_CURRENT_LIST_DIR})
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
set(CMAKE_C_COMPILER_TARGET ${ZIG_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${ZIG_TARGET})
# zig's archiver writes the symbol table that the target's linker wants.
set(CMAKE_AR
    ${zig_tools}/ar
    CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB
    ${zig_tools}/ranlib
    CACHE FILEPATH "Archive indexer")

execute_process(
  COMMAND ${zig_tools}/run env
  OUTPUT_VARIABLE zig_env
  ERROR_QUIET)
string(REGEX MATCH "\"lib_dir\": \"([^\"]*)\"" zig_lib_entry "${zig_env}")
set(ZIG_LIB_DIR ${CMAKE_MATCH_1})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
