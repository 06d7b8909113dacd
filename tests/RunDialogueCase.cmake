# Feeds CASE.in to PROGRAM and checks, byte for byte, that its standard output
# is CASE.out, that its standard error is empty and that it exits with 0. A
# difference is shown as a diff of the two texts, every byte made visible.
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

# The bytes of HEX as lines that show every byte: a backslash, a tab and a CR
# as \\, \t and \r, any other byte outside printable ASCII as \xHH, and each
# line feed as \n at the end of its line, so that a trailing space or a
# missing final line feed shows too. Sets PREFIX_0... and PREFIX_count. A
# runaway output is shown by its start only.
function(visible_lines hex prefix)
  string(LENGTH "${hex}" length)
  if(length GREATER 32768)
    set(length 32768)
  endif()
  set(count 0)
  set(line "")
  set(at 0)
  while(at LESS length AND count LESS 200)
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR at "${at} + 2")
    math(EXPR code "0x${byte}")
    if(byte STREQUAL "0a")
      set(${prefix}_${count} "${line}\\n" PARENT_SCOPE)
      math(EXPR count "${count} + 1")
      set(line "")
    elseif(byte STREQUAL "09")
      string(APPEND line "\\t")
    elseif(byte STREQUAL "0d")
      string(APPEND line "\\r")
    elseif(byte STREQUAL "5c")
      string(APPEND line "\\\\")
    elseif(code LESS 32 OR code GREATER 126)
      string(APPEND line "\\x${byte}")
    else()
      string(ASCII ${code} char)
      string(APPEND line "${char}")
    endif()
  endwhile()
  if(NOT line STREQUAL "")
    set(${prefix}_${count} "${line}" PARENT_SCOPE)
    math(EXPR count "${count} + 1")
  endif()
  set(${prefix}_count ${count} PARENT_SCOPE)
endfunction()

# The two sides' lines, given in hex, as a unified diff of one hunk, the
# whole text long (the outputs are a few dozen lines): a longest common
# subsequence of lines, table lcs_I_J for the lines from I and J on, then one
# walk through it.
function(text_diff expected_hex actual_hex out)
  visible_lines("${expected_hex}" expected)
  visible_lines("${actual_hex}" actual)
  set(i ${expected_count})
  while(i GREATER_EQUAL 0)
    math(EXPR next_i "${i} + 1")
    set(j ${actual_count})
    while(j GREATER_EQUAL 0)
      math(EXPR next_j "${j} + 1")
      if(i EQUAL expected_count OR j EQUAL actual_count)
        set(lcs_${i}_${j} 0)
      elseif("${expected_${i}}" STREQUAL "${actual_${j}}")
        math(EXPR lcs_${i}_${j} "${lcs_${next_i}_${next_j}} + 1")
      elseif(lcs_${next_i}_${j} LESS lcs_${i}_${next_j})
        set(lcs_${i}_${j} ${lcs_${i}_${next_j}})
      else()
        set(lcs_${i}_${j} ${lcs_${next_i}_${j}})
      endif()
      math(EXPR j "${j} - 1")
    endwhile()
    math(EXPR i "${i} - 1")
  endwhile()

  set(diff "@@ -1,${expected_count} +1,${actual_count} @@\n")
  set(i 0)
  set(j 0)
  while(i LESS expected_count OR j LESS actual_count)
    math(EXPR next_i "${i} + 1")
    math(EXPR next_j "${j} + 1")
    if(i LESS expected_count AND j LESS actual_count
       AND "${expected_${i}}" STREQUAL "${actual_${j}}")
      string(APPEND diff " ${expected_${i}}\n")
      set(i ${next_i})
      set(j ${next_j})
    elseif(j EQUAL actual_count OR (i LESS expected_count
           AND NOT lcs_${next_i}_${j} LESS lcs_${i}_${next_j}))
      string(APPEND diff "-${expected_${i}}\n")
      set(i ${next_i})
    else()
      string(APPEND diff "+${actual_${j}}\n")
      set(j ${next_j})
    endif()
  endwhile()
  set(${out} "${diff}" PARENT_SCOPE)
endfunction()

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
  text_diff("${expected_hex}" "${actual_hex}" diff)
  string(APPEND faults "standard output (${actual_size} bytes, expected "
         "${expected_size}) differs from ${CASE}.out; see ${ACTUAL}\n"
         "--- ${CASE}.out\n+++ ${ACTUAL}\n${diff}")
endif()
if(NOT errors STREQUAL "")
  string(APPEND faults "standard error is not empty: ${errors}\n")
endif()
if(NOT status STREQUAL "0")
  string(APPEND faults "exit status ${status}, expected 0\n")
endif()
if(faults)
  # Unformatted, so that the diff keeps its columns.
  message("${faults}")
  message(FATAL_ERROR "${CASE}: the run above fails its golden case")
endif()
