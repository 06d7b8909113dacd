# The queue's development files, in the development component: its header
# with its contracts in ACSL, its library, its CMake package and its
# pkg-config file.
install(
  TARGETS TADColaEst
  EXPORT TADColaEstTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          COMPONENT ${development_component}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          COMPONENT ${development_component}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
          COMPONENT ${development_component}
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
                COMPONENT ${development_component})

# The header's contracts in ACSL, which it includes under Frama-C alone, lie
# beside it, so that an installed header still reads there.
install(
  FILES ${PROJECT_SOURCE_DIR}/src/TADColaEst.acsl
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT ${development_component})

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/TADColaEst)
install(
  EXPORT TADColaEstTargets
  NAMESPACE TADColaEst::
  DESTINATION ${package_dir}
  COMPONENT ${development_component})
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
        DESTINATION ${package_dir}
        COMPONENT ${development_component})

# The prefix is found from where the .pc file lies, so that the installed tree
# can move: a package's prefix is not the one configured here.
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH PKGCONFIG_TO_PREFIX /prefix/${pkgconfig_dir} /prefix)
string(REGEX REPLACE "/$" "" PKGCONFIG_TO_PREFIX ${PKGCONFIG_TO_PREFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/tadcolaest.pc.in
               ${PROJECT_BINARY_DIR}/tadcolaest.pc @ONLY)
install(
  FILES ${PROJECT_BINARY_DIR}/tadcolaest.pc
  DESTINATION ${pkgconfig_dir}
  COMPONENT ${development_component})
