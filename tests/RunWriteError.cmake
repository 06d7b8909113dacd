# Feeds INPUT to PROGRAM with its standard output on a full device or closed,
# and checks that it ends with 1 and that its standard error is the write
# error's line, byte for byte. For the tests of a program that runs through
# an emulator, which the tests that start the program themselves do not
# reach.
#
# -DPROGRAM=path -DINPUT=file -DOUTPUT=full or closed
# -DEMULATOR=command to run PROGRAM with (Wine for a cross-build), may be empty
# -DTEXTS=the header that holds the program's texts, the write error's among
#  them
# The line ends with a line feed alone on Windows too, as the program's
# standard error reaches the test there.
cmake_minimum_required(VERSION 3.18...3.31)

if(OUTPUT STREQUAL "full")
  set(redirection ">/dev/full")
elseif(OUTPUT STREQUAL "closed")
  set(redirection ">&-")
else()
  message(FATAL_ERROR "OUTPUT is full or closed, not \"${OUTPUT}\"")
endif()
# The shell sets the output up, which execute_process cannot close.
execute_process(
  COMMAND sh -c "exec \"$@\" ${redirection}" sh ${EMULATOR} ${PROGRAM}
  INPUT_FILE ${INPUT}
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)

# The line as the header spells it: one string literal, whose only escape is
# its line feed.
file(READ ${TEXTS} texts)
if(NOT texts MATCHES "#define DIALOGUE_WRITE_ERROR[ \\\n]*\"([^\"]*)\"")
  message(FATAL_ERROR "${TEXTS} defines no DIALOGUE_WRITE_ERROR")
endif()
string(REPLACE "\\n" "\n" expected "${CMAKE_MATCH_1}")
string(HEX "${errors}" errors_hex)
string(HEX "${expected}" expected_hex)
set(faults "")
if(NOT errors_hex STREQUAL expected_hex)
  string(APPEND faults "standard error (hex ${errors_hex}) is not the write "
         "error's line (hex ${expected_hex}): ${errors}\n")
endif()
if(NOT status STREQUAL "1")
  string(APPEND faults "exit status ${status}, expected 1\n")
endif()
if(faults)
  message(FATAL_ERROR "output ${OUTPUT}: ${faults}")
endif()
