# Read by cpack once for each generator, before it packages.

# A .zip stores its times as local time: UTC, so that every build gives the
# same bytes.
set(ENV{TZ} UTC)

if(CPACK_GENERATOR STREQUAL "DEB")
  # One .deb a group: the program, the queue for other programs.
  set(CPACK_COMPONENTS_ALL PruebaBasica_Runtime debian_runtime
                           PruebaBasica_Development debian_development)
  set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
  # Each .deb's description opens with its own synopsis; CPack would put
  # the project's summary before both, unless it is its default one.
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
      "${CPACK_DEFAULT_PACKAGE_DESCRIPTION_SUMMARY}")
  # Without these, cpack fails late among errors of its own, or makes a
  # .deb without its Depends line; stop at once and say what is missing.
  foreach(need IN ITEMS "file:file" "dpkg-shlibdeps:dpkg-dev")
    string(REPLACE ":" ";" need ${need})
    list(GET need 0 tool)
    list(GET need 1 package)
    find_program(PACKAGE_TOOL_${package} ${tool})
    if(NOT PACKAGE_TOOL_${package})
      message(FATAL_ERROR "A .deb needs `${tool}`, which is not installed "
                          "(Debian: apt-get install ${package}).")
    endif()
  endforeach()
else()
  set(CPACK_COMPONENTS_ALL PruebaBasica_Runtime PruebaBasica_Development
                           license)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  # An archive unpacks into a folder of its own, as it does without
  # components.
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
