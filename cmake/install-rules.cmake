# What an install puts where, in two components: the program for its user,
# and the queue for programs of other projects, which find_package(TADColaEst)
# knows as TADColaEst::TADColaEst and pkg-config as tadcolaest. The manual
# page and the license are in install-docs.cmake. The components carry the
# project's name, so that a project that builds the queue in its own tree
# keeps its components apart.
#   cmake --install build --component PruebaBasica_Development
set(runtime_component ${PROJECT_NAME}_Runtime)
set(development_component ${PROJECT_NAME}_Development)

if(TARGET PruebaBasica)
  install(
    TARGETS PruebaBasica
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
            COMPONENT ${runtime_component})
endif()
# The queue's files are installed where TADCOLAEST_INSTALL says: at the top
# level, not in another project's tree, unless that project asks for them.
# A shared queue goes with the headers too: the program links its own static
# copy, so nothing at run time needs it but the programs of other projects.
if(TADCOLAEST_INSTALL)
  include(${CMAKE_CURRENT_LIST_DIR}/install-queue.cmake)
endif()

# A stripped install, as CPack makes it, still holds the compiler's .comment
# section, which nothing needs; Debian's own packaging removes it likewise.
# Each component strips its own file, so that it installs alone.
function(tadcolaest_strip_comment component file)
  install(
    CODE "set(objcopy \"${CMAKE_OBJCOPY}\")
set(stripped \"${file}\")"
    COMPONENT ${component})
  install(
    CODE [[
if(CMAKE_INSTALL_DO_STRIP)
  set(file "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${stripped}")
  execute_process(COMMAND "${objcopy}" --remove-section=.comment "${file}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "objcopy could not strip ${file}")
  endif()
endif()
]]
    COMPONENT ${component})
endfunction()
# The queue is the C compiler's, the program the C++ compiler's.
if(CMAKE_OBJCOPY AND NOT WIN32)
  if(TADCOLAEST_INSTALL AND CMAKE_C_COMPILER_ID STREQUAL "GNU")
    tadcolaest_strip_comment(
      ${development_component}
      ${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:TADColaEst>)
  endif()
  if(TARGET PruebaBasica AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    tadcolaest_strip_comment(
      ${runtime_component}
      ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:PruebaBasica>)
  endif()
endif()

if(PROJECT_IS_TOP_LEVEL)
  include(${CMAKE_CURRENT_LIST_DIR}/install-docs.cmake)
endif()
