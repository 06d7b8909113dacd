# What an install puts where: the program, and the queue for programs of
# other projects, which find_package(TADColaEst) knows as
# TADColaEst::TADColaEst and pkg-config as tadcolaest. The manual page and
# the license are in install-docs.cmake.
install(TARGETS PruebaBasica RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(
  TARGETS TADColaEst
  EXPORT TADColaEstTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/TADColaEst)
install(
  EXPORT TADColaEstTargets
  NAMESPACE TADColaEst::
  DESTINATION ${package_dir})
include(CMakePackageConfigHelpers)
configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/TADColaEstConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TADColaEstConfig.cmake
  INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/TADColaEstConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TADColaEstConfig.cmake
              ${PROJECT_BINARY_DIR}/TADColaEstConfigVersion.cmake
        DESTINATION ${package_dir})

# The prefix is found from where the .pc file lies, so that the installed tree
# can move: a package's prefix is not the one configured here.
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH PKGCONFIG_TO_PREFIX /prefix/${pkgconfig_dir} /prefix)
string(REGEX REPLACE "/$" "" PKGCONFIG_TO_PREFIX ${PKGCONFIG_TO_PREFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/tadcolaest.pc.in
               ${PROJECT_BINARY_DIR}/tadcolaest.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tadcolaest.pc DESTINATION ${pkgconfig_dir})

# A stripped install, as CPack makes it, still holds the compiler's .comment
# section, which nothing needs; Debian's own packaging removes it likewise.
if(CMAKE_OBJCOPY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT WIN32)
  set(stripped ${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:PruebaBasica>
               ${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:TADColaEst>)
  install(CODE "set(objcopy \"${CMAKE_OBJCOPY}\")
set(stripped \"${stripped}\")")
  install(CODE [[
if(CMAKE_INSTALL_DO_STRIP)
  foreach(file IN LISTS stripped)
    set(file "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${file}")
    execute_process(COMMAND "${objcopy}" --remove-section=.comment "${file}"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "objcopy could not strip ${file}")
    endif()
  endforeach()
endif()
]])
endif()

include(${CMAKE_CURRENT_LIST_DIR}/install-docs.cmake)
