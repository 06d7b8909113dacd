# Release packages: a .tar.gz and a .deb on Linux, a .zip on Windows, each
# with the program, its manual page and the queue library with its header,
# CMake package and pkg-config files. The package presets choose the
# generators.
set(CPACK_PACKAGE_NAME pruebabasica)
set(CPACK_PACKAGE_VENDOR "PruebaBasica developers")
set(CPACK_PACKAGE_CONTACT "PruebaBasica developers <pruebabasica@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of at most 79 columns, as a Debian description wants them.
string(
  JOIN
  "\n"
  CPACK_PACKAGE_DESCRIPTION
  "PruebaBasica asks for ten integers at the console, appends each to a"
  "bounded first-in-first-out queue, lists the queue on one tab-separated"
  "line, then empties it from the front, printing each value it removes."
  "All its text is Spanish."
  "The package also holds the queue itself, TADColaEst, as a static library"
  "with its header, for use by other programs through CMake's find_package"
  "or through pkg-config.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES ${PROJECT_SOURCE_DIR}/build/ /\\\\.git/)

# What a plain `cpack` or `make package` makes; the package presets name
# their own. The .deb first: it stops at once when a tool it needs is
# missing.
if(WIN32)
  set(CPACK_GENERATOR ZIP)
elseif(APPLE)
  set(CPACK_GENERATOR TGZ)
else()
  set(CPACK_GENERATOR DEB TGZ)
endif()

# Every package is one file, the plain install plus the license in the form
# it wants: Debian's copyright file and changelog in the .deb, LICENSE at the
# top of an archive. cmake/PackageGenerator.cmake picks them per generator.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageGenerator.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
