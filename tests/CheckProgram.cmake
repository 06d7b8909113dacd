# Checks of what the built program's file holds, read with a binutils tool:
#   CHECK=libraries (TOOL is readelf): fails, naming each one, when the
#     program needs a shared library beyond the C library and the dynamic
#     loader; the C++ runtime, libm or libgcc_s would come in at every start
#     for nothing.
#   CHECK=cpuid (TOOL is objdump): fails when the program's own code holds a
#     CPUID instruction; under a hypervisor each one traps, and the C library
#     has already asked the processor what it has.
#   CHECK=startup_mappings (TOOL is strace): fails when a ten-number run
#     under no address-space limit maps the record's room on trial before
#     main (PROT_NONE, MAP_NORESERVE): without a limit the trial would tell
#     nothing, and every run would pay for it.
#   cmake -DCHECK=... -DPROGRAM=path -DTOOL=path [-DSKIP=reason]
#         -P CheckProgram.cmake
# Prints "skipped: " and the reason where there is nothing to check.
cmake_minimum_required(VERSION 3.18)

if(SKIP)
  message("skipped: ${SKIP}")
  return()
endif()

if(CHECK STREQUAL "startup_mappings")
  execute_process(COMMAND sh -c "ulimit -v" OUTPUT_VARIABLE limit
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT limit STREQUAL "unlimited")
    message("skipped: the address space is limited here (${limit} KiB)")
    return()
  endif()
  string(RANDOM LENGTH 8 tag)
  set(input "${CMAKE_CURRENT_BINARY_DIR}/startup-mappings-${tag}.in")
  set(log "${CMAKE_CURRENT_BINARY_DIR}/startup-mappings-${tag}.log")
  file(WRITE "${input}" "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n")
  execute_process(
    COMMAND ${TOOL} -f -qq -e trace=/^mmap -o ${log} ${PROGRAM}
    INPUT_FILE "${input}"
    OUTPUT_QUIET
    ERROR_VARIABLE error
    RESULT_VARIABLE status)
  file(REMOVE "${input}")
  set(calls "")
  if(EXISTS "${log}")
    file(STRINGS "${log}" calls)
    file(REMOVE "${log}")
  endif()
  if(NOT status EQUAL 0)
    if(error MATCHES "ptrace|PTRACE|Operation not permitted")
      message("skipped: strace cannot trace here: ${error}")
      return()
    endif()
    message(FATAL_ERROR "The run under strace failed (${status}): ${error}")
  endif()
  set(trials "")
  foreach(call IN LISTS calls)
    if(call MATCHES "PROT_NONE" AND call MATCHES "MAP_NORESERVE")
      list(APPEND trials "${call}")
    endif()
  endforeach()
  if(trials)
    list(JOIN trials "\n  " shown)
    message(FATAL_ERROR "Under no address-space limit, the run maps on "
                        "trial:\n  ${shown}")
  endif()
  list(LENGTH calls count)
  message("no trial mapping among the run's ${count} mmap calls")
  return()
elseif(CHECK STREQUAL "libraries")
  set(read --dynamic)
elseif(CHECK STREQUAL "cpuid")
  set(read --disassemble)
  # A static program holds the C library's own code, which may ask the
  # processor itself.
  execute_process(COMMAND ${TOOL} --private-headers ${PROGRAM}
                  OUTPUT_VARIABLE headers ERROR_QUIET)
  if(NOT headers MATCHES "NEEDED")
    message("skipped: the program is linked statically")
    return()
  endif()
else()
  message(FATAL_ERROR
          "CHECK must be libraries, cpuid or startup_mappings, not '${CHECK}'")
endif()
execute_process(
  COMMAND ${TOOL} ${read} ${PROGRAM}
  OUTPUT_VARIABLE text
  ERROR_VARIABLE error
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} could not read ${PROGRAM}: ${error}")
endif()

if(CHECK STREQUAL "cpuid")
  string(REGEX MATCHALL "\n *[0-9a-f]+:[^\n]*[ \t]cpuid[^\n]*" found "${text}")
  if(found)
    list(JOIN found "" shown)
    message(FATAL_ERROR "The program runs CPUID itself:${shown}")
  endif()
  message("no CPUID instruction in the program")
  return()
endif()

if(NOT text MATCHES "\\(NEEDED\\)")
  message("skipped: the program is linked statically")
  return()
endif()
# glibc's libc.so.6, musl's libc.so, and the loader, which holds the stack
# protector's guard on some machines (ld-linux-aarch64.so.1, ld64.so.1).
set(allowed "^(libc\\.so(\\.6)?|ld-linux[-a-z0-9_.]*\\.so\\.[0-9]+|ld64\\.so\\.[0-9]+)$")
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" lines "${text}")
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
