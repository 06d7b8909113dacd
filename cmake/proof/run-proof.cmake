# Runs Frama-C/WP once over the queue, prints WP's summary line and the count
# of its smoke tests on standard output, and fails unless every goal is
# proved and every smoke test passes: WP itself ends with 0 either way. A
# smoke test is WP trying to prove \false where the contracts or the code
# should leave room (each precondition, each reachable statement, each call
# that returns); one that succeeds shows a proof that holds only vacuously,
# such as a trusted contract that ensures \false. Why3's configuration and
# WP's log stay in WORK_DIR, so that nothing is written in the home folder.
#   -DFRAMA_C=path -DWHY3=path -DSOURCE=TADColaEst.c -DPRELUDE=prelude.h
#   -DWORK_DIR=folder
cmake_minimum_required(VERSION 3.18...3.31)

file(MAKE_DIRECTORY ${WORK_DIR})
# Why3's configuration is detected again on every run, which takes a moment,
# so that one cached before a prover was installed, removed or upgraded never
# outlives it.
set(ENV{WHY3CONFIG} ${WORK_DIR}/why3.conf)
file(REMOVE ${WORK_DIR}/why3.conf)
execute_process(
  COMMAND ${WHY3} config detect
  OUTPUT_QUIET ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "why3 config detect failed: ${errors}")
endif()
execute_process(
  COMMAND ${WHY3} config list-provers
  OUTPUT_VARIABLE provers
  ERROR_QUIET)
if(NOT provers MATCHES "(^|\n)CVC4 ")
  message(FATAL_ERROR "Why3 finds no CVC4, which proves every goal "
                      "(Debian 12: apt-get install cvc4); it finds:\n${provers}")
endif()

get_filename_component(source_dir ${SOURCE} DIRECTORY)
# The queue, its proved clients and the reachability clients, each after the
# prelude. C11 for _Noreturn; 30 s a goal leaves a margin on a busy machine,
# and a smoke test, which passes when the prover finds no contradiction,
# gives up after 1 s, which a contradiction here never needs. The run-time
# checks beyond the default ones: every downcast, and unsigned arithmetic
# that wraps. Termination is proved, with Frama-C's library taken to end.
execute_process(
  COMMAND
    ${FRAMA_C} -c11
    "-cpp-extra-args=-x c -include ${PROOF_DIR}/prelude.h -I ${source_dir}"
    ${SOURCE} ${PROOF_DIR}/clients.c ${PROOF_DIR}/reach.c -warn-signed-downcast
    -warn-unsigned-downcast -warn-unsigned-overflow -wp -wp-rte -wp-prover cvc4
    -wp-timeout 30 -wp-smoke-tests -wp-smoke-timeout 1
    -wp-frama-c-stdlib-terminate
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
set(proved ${CMAKE_MATCH_1})
set(goals ${CMAKE_MATCH_2})
# Every smoke test is named on a line of its own, with its outcome.
string(REGEX MATCHALL "\\[wp\\] [^\n]*Smoke-test [^\n]*" smoke "${output}")
string(REGEX MATCHALL "\\[wp\\] \\[Passed\\] Smoke-test [^\n]*" passed
             "${output}")
list(LENGTH smoke smoke_count)
list(LENGTH passed passed_count)
execute_process(COMMAND ${CMAKE_COMMAND} -E echo
                        "${summary}; smoke tests passed: ${passed_count} / ${smoke_count}")
set(faults "")
# A goal left unproved is named on a line of its own with the prover's
# verdict, or as [Failed] where WP sums up several provers.
string(REGEX MATCHALL
             "\\[wp\\] \\[[^]\n]*\\] Goal [^\n]* : (Unknown|Timeout|Failed|Stepout)[^\n]*"
             unproved "${output}")
string(REGEX MATCHALL "\\[wp\\] \\[Failed\\] Goal [^\n]*" failed "${output}")
list(APPEND unproved ${failed})
if(unproved)
  list(REMOVE_DUPLICATES unproved)
  string(REPLACE ";" "\n" unproved "${unproved}")
  string(APPEND faults "Goals left unproved:\n${unproved}\n")
endif()
if(NOT proved EQUAL goals AND faults STREQUAL "" AND passed_count EQUAL
                                                     smoke_count)
  string(APPEND faults "Goals left unproved: ${proved} / ${goals}\n")
endif()
if(smoke_count EQUAL 0 OR NOT passed_count EQUAL smoke_count)
  list(REMOVE_ITEM smoke ${passed})
  list(REMOVE_DUPLICATES smoke)
  string(REPLACE ";" "\n" smoke "${smoke}")
  string(APPEND faults "Smoke tests failed, or none was run:\n${smoke}\n")
endif()
if(faults)
  message(FATAL_ERROR "${faults}See ${WORK_DIR}/wp.log")
endif()
