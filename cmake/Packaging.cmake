# Release packages: a .tar.gz and a .deb on Linux, a .zip on Windows. Each
# archive holds the whole install: the program, its manual page and the queue
# library with its header, CMake package, pkg-config file and manual page. The .deb is
# two, as a distribution ships a tool apart from its library: pruebabasica,
# the program, and libtadcolaest-dev, the queue for other programs. The
# package presets choose the generators.
set(CPACK_PACKAGE_NAME pruebabasica)
set(CPACK_PACKAGE_VENDOR "PruebaBasica developers")
set(CPACK_PACKAGE_CONTACT "PruebaBasica developers <pruebabasica@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of at most 79 columns, as a Debian description wants them; the
# first line of each .deb's is its synopsis.
set(program_description
    "PruebaBasica asks for ten integers at the console, appends each to a"
    "bounded first-in-first-out queue, lists the queue on one tab-separated"
    "line, then empties it from the front, printing each value it removes."
    "All its text is Spanish.")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION ${program_description}
       "The archives also hold the queue itself, TADColaEst, as a library"
       "with its header, for use by other programs through CMake's"
       "find_package or through pkg-config.")
string(JOIN "\n" CPACK_DEBIAN_RUNTIME_DESCRIPTION "${PROJECT_DESCRIPTION}"
       ${program_description})
string(
  JOIN
  "\n"
  CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "Bounded FIFO queue of 32-bit integers (TADColaEst), static library"
  "TADColaEst is a bounded first-in-first-out queue of signed 32-bit"
  "integers, kept in a fixed record that the caller owns, with nine"
  "operations that C and C++ programs call alike. An operation whose"
  "precondition fails writes its message and ends the process."
  "This package holds its header, its static library, its pkg-config file"
  "(tadcolaest), its CMake package (find_package(TADColaEst)) and its"
  "manual page, TADColaEst(3).")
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

# Every archive is one file, the whole install plus LICENSE at its top; the
# .deb is one a group, each with Debian's copyright file and changelog in
# its own folder. cmake/PackageGenerator.cmake picks them per generator.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageGenerator.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE pruebabasica)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${DEBIAN_RUNTIME_PACKAGE})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${DEBIAN_DEVELOPMENT_PACKAGE})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)

include(CPack)
foreach(group IN ITEMS Runtime Development)
  string(TOLOWER ${group} lower)
  cpack_add_component_group(${group})
  cpack_add_component(${PROJECT_NAME}_${group} GROUP ${group})
  cpack_add_component(debian_${lower} GROUP ${group})
endforeach()
cpack_add_component(license)
