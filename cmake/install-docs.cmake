# The manual pages, and the license and the changelog in the forms that the
# packages want. Only the manual pages are part of a plain install, with the
# program and the queue; the packages add the rest through their components
# (Packaging.cmake): each .deb its own copy in its own folder, as Debian
# wants, named after the package.
set(doc_source_dir ${PROJECT_SOURCE_DIR}/doc)
set(doc_build_dir ${PROJECT_BINARY_DIR}/doc)
set(DEBIAN_RUNTIME_PACKAGE pruebabasica)
set(DEBIAN_DEVELOPMENT_PACKAGE libtadcolaest-dev)

# Compressed as Debian's packages want them, with gzip -n, which writes no
# name and no time into the header, so that every build gives the same bytes.
# Where there is no gzip, as on Windows, the manual page goes in as it is.
find_program(PRUEBABASICA_GZIP gzip)
function(gzipped source result)
  get_filename_component(name ${source} NAME)
  set(copy ${doc_build_dir}/${name})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${PRUEBABASICA_GZIP} -9nf ${copy}
    DEPENDS ${source}
    VERBATIM)
  set(${result} ${copy}.gz PARENT_SCOPE)
endfunction()

# The manual pages carry the project's version, written in when the build
# is configured: the program's, with the program, and the queue's, with the
# queue's other development files.
set(man_page ${doc_build_dir}/man/PruebaBasica.1)
set(queue_man_page ${doc_build_dir}/man/TADColaEst.3)
configure_file(${doc_source_dir}/PruebaBasica.1.in ${man_page} @ONLY)
configure_file(${doc_source_dir}/TADColaEst.3.in ${queue_man_page} @ONLY)
if(PRUEBABASICA_GZIP AND NOT WIN32)
  gzipped(${man_page} man_page)
  gzipped(${queue_man_page} queue_man_page)
  gzipped(${doc_source_dir}/changelog changelog)
  add_custom_target(docs ALL DEPENDS ${man_page} ${queue_man_page}
                                     ${changelog})
endif()
install(
  FILES ${man_page}
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT ${runtime_component})
if(TADCOLAEST_INSTALL)
  install(
    FILES ${queue_man_page}
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man3
    COMPONENT ${development_component})
endif()

# Debian's machine-readable copyright file, made from LICENSE: the license's
# text with its title and copyright line left out, each line indented by one
# space, and each blank line a lone dot.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${license}")
set(copyright_holder ${CMAKE_MATCH_1})
string(REGEX REPLACE "^[^\n]*\n\n[^\n]*\n\n" "" license_text
                     "${license}")
string(REGEX REPLACE "\n$" "" license_text "${license_text}")
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text " ${license_text}")
set(copyright_text
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${copyright_holder}
License: Expat
${license_text}
")
file(WRITE ${doc_build_dir}/copyright "${copyright_text}")
foreach(package IN ITEMS RUNTIME DEVELOPMENT)
  string(TOLOWER "debian_${package}" component)
  install(
    FILES ${doc_build_dir}/copyright ${changelog}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${DEBIAN_${package}_PACKAGE}
    COMPONENT ${component}
    EXCLUDE_FROM_ALL)
endforeach()

install(
  FILES ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION .
  COMPONENT license
  EXCLUDE_FROM_ALL)
