# Feeds CASE.in to PROGRAM and checks, byte for byte, that its standard output
# is CASE.out, that its standard error is empty and that it exits with 0.
#
# -DPROGRAM=path -DCASE=path/without/extension -DACTUAL=file to keep the output
# -DEMULATOR=command to run PROGRAM with (Wine for a cross-build), may be empty
# -DCRLF=ON where the program writes its text mode line ends as \r\n
# -DREFRESH=ON to write the output to CASE.out instead, after a change of the
#  dialogue's text
# The environment variable PROGRAM_LAUNCHER, when set, goes in front (valgrind).
cmake_minimum_required(VERSION 3.18...3.31)

separate_arguments(launcher UNIX_COMMAND "$ENV{PROGRAM_LAUNCHER}")
# A launcher that brings the emulator itself gets it only once.
if(EMULATOR)
  list(GET EMULATOR 0 emulator_program)
  if(emulator_program IN_LIST launcher)
    set(EMULATOR "")
  endif()
endif()
execute_process(
  COMMAND ${launcher} ${EMULATOR} ${PROGRAM}
  INPUT_FILE ${CASE}.in
  OUTPUT_FILE ${ACTUAL}
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)

if(REFRESH)
  if(NOT status STREQUAL "0" OR NOT errors STREQUAL "")
    message(FATAL_ERROR "${CASE}.in: exit status ${status}, errors: ${errors}")
  endif()
  file(READ ${ACTUAL} actual)
  if(CRLF)
    string(REPLACE "\r\n" "\n" actual "${actual}")
  endif()
  file(WRITE ${CASE}.out "${actual}")
  return()
endif()

file(READ ${CASE}.out expected)
if(CRLF)
  string(REPLACE "\n" "\r\n" expected "${expected}")
endif()

# Hex, so that no byte of either side can be folded or lost in the comparison.
string(HEX "${expected}" expected_hex)
file(READ ${ACTUAL} actual_hex HEX)

set(faults "")
if(NOT actual_hex STREQUAL expected_hex)
  file(SIZE ${ACTUAL} actual_size)
  string(LENGTH "${expected}" expected_size)
  string(APPEND faults "standard output (${actual_size} bytes, expected "
         "${expected_size}) differs from ${CASE}.out; see ${ACTUAL}\n"
         "expected hex: ${expected_hex}\nactual hex:   ${actual_hex}\n")
endif()
if(NOT errors STREQUAL "")
  string(APPEND faults "standard error is not empty: ${errors}\n")
endif()
if(NOT status STREQUAL "0")
  string(APPEND faults "exit status ${status}, expected 0\n")
endif()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
