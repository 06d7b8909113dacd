# Read by CTest before it runs any test of this folder: a launcher named in
# PROGRAM_LAUNCHER that is not installed would fail every test it launches
# with a bare 127, so stop before the first with a line that says why.
if(NOT "$ENV{PROGRAM_LAUNCHER}" STREQUAL "")
  separate_arguments(launcher UNIX_COMMAND "$ENV{PROGRAM_LAUNCHER}")
  list(GET launcher 0 tool)
  find_program(LAUNCHER_PATH ${tool})
  if(NOT LAUNCHER_PATH)
    message(FATAL_ERROR "PROGRAM_LAUNCHER runs the program under ${tool}, "
                        "which is not installed (Debian: apt-get install "
                        "${tool}).")
  endif()
endif()
