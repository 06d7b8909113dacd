# Fails, naming each one, when the program needs a shared library beyond the
# C library and the dynamic loader: the C++ runtime, libm or libgcc_s would
# come in at every start for nothing.
#   cmake -DPROGRAM=path -DREADELF=path [-DSKIP=reason] -P CheckLibraries.cmake
# Prints "skipped: " and the reason where there is nothing to check.
cmake_minimum_required(VERSION 3.18)

if(SKIP)
  message("skipped: ${SKIP}")
  return()
endif()

execute_process(
  COMMAND ${READELF} --dynamic ${PROGRAM}
  OUTPUT_VARIABLE dynamic
  ERROR_VARIABLE error
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${READELF} could not read ${PROGRAM}: ${error}")
endif()
if(NOT dynamic MATCHES "\\(NEEDED\\)")
  message("skipped: the program is linked statically")
  return()
endif()

# glibc's libc.so.6, musl's libc.so, and the loader, which holds the stack
# protector's guard on some machines (ld-linux-aarch64.so.1, ld64.so.1).
set(allowed "^(libc\\.so(\\.6)?|ld-linux[-a-z0-9_.]*\\.so\\.[0-9]+|ld64\\.so\\.[0-9]+)$")
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" lines "${dynamic}")
set(needed "")
set(extra "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE ".*\\[([^]]+)\\]$" "\\1" library "${line}")
  list(APPEND needed ${library})
  if(NOT library MATCHES "${allowed}")
    list(APPEND extra ${library})
  endif()
endforeach()
list(JOIN needed ", " shown)
if(extra)
  list(JOIN extra ", " shown_extra)
  message(FATAL_ERROR "The program needs more than the C library: "
                      "${shown_extra} (all it needs: ${shown})")
endif()
message("needs: ${shown}")
