# Fails when the program's own code holds a CPUID instruction: under a
# hypervisor each one traps, and the C library has already asked the
# processor what it has.
#   cmake -DPROGRAM=path -DOBJDUMP=path [-DSKIP=reason] -P CheckNoCpuid.cmake
# Prints "skipped: " and the reason where there is nothing to check.
cmake_minimum_required(VERSION 3.18)

if(SKIP)
  message("skipped: ${SKIP}")
  return()
endif()

execute_process(
  COMMAND ${OBJDUMP} --disassemble ${PROGRAM}
  OUTPUT_VARIABLE code
  ERROR_VARIABLE error
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}: ${error}")
endif()
string(REGEX MATCHALL "\n *[0-9a-f]+:[^\n]*[ \t]cpuid[^\n]*" found "${code}")
if(found)
  list(JOIN found "" shown)
  message(FATAL_ERROR "The program runs CPUID itself:${shown}")
endif()
message("no CPUID instruction in the program")
