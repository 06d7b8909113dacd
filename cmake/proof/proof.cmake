# The proof of the queue's ACSL contracts (src/TADColaEst.acsl): Frama-C's WP
# reads the queue's own source, with the run-time error checks, and its
# clients here, and the prover cvc4 discharges every goal. `cmake --workflow
# --preset proof` runs it; run-proof.cmake says how it ends.
foreach(need IN ITEMS "frama-c:frama-c-base" "why3:why3" "cvc4:cvc4")
  string(REPLACE ":" ";" need ${need})
  list(GET need 0 tool)
  list(GET need 1 package)
  string(MAKE_C_IDENTIFIER ${tool} name)
  find_program(TADCOLAEST_PROOF_${name} ${tool})
  if(NOT TADCOLAEST_PROOF_${name})
    message(FATAL_ERROR "The proof needs `${tool}`, which is not installed "
                        "(Debian 12: apt-get install ${package}). Debian 13 "
                        "does not ship frama-c-base.")
  endif()
endforeach()

add_custom_target(
  proof
  COMMAND
    ${CMAKE_COMMAND} -DFRAMA_C=${TADCOLAEST_PROOF_frama_c}
    -DWHY3=${TADCOLAEST_PROOF_why3}
    -DSOURCE=${PROJECT_SOURCE_DIR}/src/TADColaEst.c
    -DPROOF_DIR=${CMAKE_CURRENT_LIST_DIR}
    -DWORK_DIR=${PROJECT_BINARY_DIR}/proof -P
    ${CMAKE_CURRENT_LIST_DIR}/run-proof.cmake
  COMMENT "Proving the queue's contracts with Frama-C/WP"
  USES_TERMINAL
  VERBATIM)
