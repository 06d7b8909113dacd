# The hardening that Debian's dpkg-buildflags gives on amd64, for the
# project's own targets: stack protector, stack clash protection, control
# flow protection, fortified C library calls, full RELRO and PIE. Each flag is
# taken only where this compiler and linker have it, so that MinGW, clang with
# libc++ and macOS builds take what applies to them and nothing else.
# TADCOLAEST_HARDENING, in the top CMakeLists.txt, turns them off. The
# checks' results carry its prefix: a host's cache holds them too.

include(CheckCCompilerFlag)
include(CheckCSourceCompiles)
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)

check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# A flag's test program must use what the flag changes: a local array whose
# address escapes, for the stack protector, larger than a page, for the
# stack clash probes (MinGW's GCC 12 crashes on those), and a call that
# fortification replaces, so that a flag that needs a library the toolchain
# lacks fails here rather than at the link of the program. It is C as well
# as C++: the flags go to the queue's C and the program's C++ alike, so each
# compiler must take them. No backslash: the check expands it once more.
set(hardening_probe
    [=[
#include <stdio.h>
#include <string.h>
int main(int argc, char** argv) {
  char buffer[1 << 16];
  strncpy(buffer, argc > 1 ? argv[1] : "", sizeof buffer - 1);
  buffer[sizeof buffer - 1] = 0;
  printf("%s", buffer);
  return 0;
}
]=])

# flags: one or more compile flags, as one string. A flag that only draws a
# warning, such as clang's that it ignores it for the target, fails too.
function(tadcolaest_hardening_flag_works flags result)
  string(MAKE_C_IDENTIFIER "TADCOLAEST_HARDENING_${flags}" variable)
  set(CMAKE_REQUIRED_QUIET ON)
  set(accepted ON)
  if(flags MATCHES "^-f[^ ]+$")
    check_c_compiler_flag(${flags} ${variable}_C_ACCEPTED)
    check_cxx_compiler_flag(${flags} ${variable}_ACCEPTED)
    if(NOT ${variable}_C_ACCEPTED OR NOT ${variable}_ACCEPTED)
      set(accepted OFF)
    endif()
  endif()
  if(accepted)
    set(CMAKE_REQUIRED_FLAGS "-O2 -Werror ${flags}")
    check_c_source_compiles("${hardening_probe}" ${variable}_C_LINKS)
    check_cxx_source_compiles("${hardening_probe}" ${variable}_LINKS)
    if(NOT ${variable}_C_LINKS OR NOT ${variable}_LINKS)
      set(accepted OFF)
    endif()
  endif()
  set(${result} ${accepted} PARENT_SCOPE)
endfunction()

# The builder's own flags win: a distribution passes its hardening in
# CFLAGS and CXXFLAGS (Debian's dpkg-buildflags, with CPPFLAGS added to both
# by debhelper, since CMake reads no CPPFLAGS), and those come before the
# project's options on the command line, where a later flag of the same kind
# would override them. So a kind of flag that they set either way, or a
# fortification level that they or the compiler define, is left to them.
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(builder_flags
    "${CMAKE_C_FLAGS} ${CMAKE_C_FLAGS_${build_type}} ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
set(HARDENING_CODE_OPTIONS "")
set(left_to_builder "")
# Each flag after its kind: -f[no-]KIND, with or without a suffix.
foreach(kind_flag IN ITEMS "stack-protector;-fstack-protector-strong"
                          "stack-clash-protection;-fstack-clash-protection"
                          "cf-protection;-fcf-protection")
  list(GET kind_flag 0 kind)
  list(GET kind_flag 1 flag)
  string(REGEX MATCHALL "(^| )-f(no-)?${kind}[^ ]*" given "${builder_flags}")
  if(given)
    list(GET given -1 last)
    string(STRIP "${last}" last)
    list(APPEND left_to_builder ${last})
    continue()
  endif()
  tadcolaest_hardening_flag_works(${flag} works)
  if(works)
    list(APPEND HARDENING_CODE_OPTIONS ${flag})
  endif()
endforeach()
set(HARDENING_COMPILE_OPTIONS ${HARDENING_CODE_OPTIONS})

# Whether this build probes large stack frames, by the project's flags or by
# the builder's: src/CMakeLists.txt leaves one frame out.
set(HARDENING_STACK_CLASH OFF)
if(TADCOLAEST_HARDENING AND "-fstack-clash-protection" IN_LIST HARDENING_CODE_OPTIONS)
  set(HARDENING_STACK_CLASH ON)
elseif("-fstack-clash-protection" IN_LIST left_to_builder)
  set(HARDENING_STACK_CLASH ON)
endif()

# Fortification needs the optimiser, so it is left out of unoptimised
# builds; and it is added only where neither the builder's flags nor the
# compiler itself (at -O2, as some distributions' compilers do) define a
# level, so that theirs stays in force.
string(REGEX MATCHALL "-[DU] *_FORTIFY_SOURCE[^ ]*" given "${builder_flags}")
set(fortify_works OFF)
if(given)
  list(GET given -1 last)
  list(APPEND left_to_builder "${last}")
else()
  set(CMAKE_REQUIRED_FLAGS -O2)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles(
    [=[
#include <cstdio>
#ifdef _FORTIFY_SOURCE
#error "predefined"
#endif
int main() { return std::puts(""); }
]=]
    TADCOLAEST_HARDENING_FORTIFY_NOT_PREDEFINED)
  unset(CMAKE_REQUIRED_FLAGS)
  if(TADCOLAEST_HARDENING_FORTIFY_NOT_PREDEFINED)
    tadcolaest_hardening_flag_works("-D_FORTIFY_SOURCE=2" fortify_works)
  else()
    list(APPEND left_to_builder "the compiler's _FORTIFY_SOURCE")
  endif()
endif()
if(fortify_works)
  list(APPEND HARDENING_COMPILE_OPTIONS
       "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
endif()

# With link-time optimisation the code is generated at the link, which must
# then be told the code options again.
set(HARDENING_LINK_OPTIONS ${HARDENING_CODE_OPTIONS})
foreach(flag IN ITEMS -Wl,-z,relro -Wl,-z,now)
  string(MAKE_C_IDENTIFIER "TADCOLAEST_HARDENING_LINKER_${flag}" variable)
  set(CMAKE_REQUIRED_QUIET ON)
  set(CMAKE_REQUIRED_FLAGS -Werror)
  check_linker_flag(CXX ${flag} ${variable})
  if(${variable})
    list(APPEND HARDENING_LINK_OPTIONS ${flag})
  endif()
endforeach()

list(JOIN HARDENING_LINK_OPTIONS " " shown)
if(fortify_works)
  string(APPEND shown " -D_FORTIFY_SOURCE=2 (optimised builds)")
endif()
if(left_to_builder)
  list(JOIN left_to_builder ", " kept)
  string(APPEND shown "; the builder's own: ${kept}")
endif()
if(TADCOLAEST_HARDENING)
  message(STATUS "Hardening:${shown}")
else()
  message(STATUS "Hardening: off (TADCOLAEST_HARDENING)")
endif()

# What links a hardened library in this build takes the code options at its
# link too: MinGW's stack protector needs its library there, and LTO
# generates the library's code there.
function(tadcolaest_hardening target)
  if(NOT TADCOLAEST_HARDENING)
    return()
  endif()
  target_compile_options(${target} PRIVATE ${HARDENING_COMPILE_OPTIONS})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE ${HARDENING_LINK_OPTIONS})
  else()
    target_link_options(${target} INTERFACE
                        "$<BUILD_INTERFACE:${HARDENING_CODE_OPTIONS}>")
  endif()
endfunction()
