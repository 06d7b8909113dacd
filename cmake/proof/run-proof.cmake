# Runs Frama-C/WP once over the queue, prints WP's summary line on standard
# output, and fails unless every goal is proved: WP itself ends with 0 when
# goals are left. Why3's configuration and WP's log stay in WORK_DIR, so
# that nothing is written in the home folder.
#   -DFRAMA_C=path -DWHY3=path -DSOURCE=TADColaEst.cpp -DPRELUDE=prelude.h
#   -DWORK_DIR=folder
cmake_minimum_required(VERSION 3.18...3.31)

file(MAKE_DIRECTORY ${WORK_DIR})
set(ENV{WHY3CONFIG} ${WORK_DIR}/why3.conf)
if(NOT EXISTS ${WORK_DIR}/why3.conf)
  execute_process(
    COMMAND ${WHY3} config detect
    OUTPUT_QUIET ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "why3 config detect failed: ${errors}")
  endif()
endif()

# C11 for _Noreturn; 30 s a goal leaves a margin on a busy machine.
execute_process(
  COMMAND ${FRAMA_C} -c11 "-cpp-extra-args=-x c -include ${PRELUDE}" ${SOURCE}
          -wp -wp-rte -wp-prover cvc4,z3 -wp-timeout 30
  WORKING_DIRECTORY ${WORK_DIR}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
  RESULT_VARIABLE status)
file(WRITE ${WORK_DIR}/wp.log "${output}")

string(REGEX MATCH "\\[wp\\] Proved goals: *([0-9]+) / ([0-9]+)" summary
             "${output}")
if(NOT status EQUAL 0 OR NOT summary)
  message(FATAL_ERROR "Frama-C ended with ${status} and no summary; see "
                      "${WORK_DIR}/wp.log")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${summary}")
if(NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2)
  string(REGEX MATCHALL "\\[wp\\] \\[Failed\\] Goal [^\n]*" unproved
               "${output}")
  string(REPLACE ";" "\n" unproved "${unproved}")
  message(FATAL_ERROR "Goals left unproved (see ${WORK_DIR}/wp.log):\n"
                      "${unproved}")
endif()
