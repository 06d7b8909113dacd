# The build targets that compile or list a file of src/ among their sources,
# in the build configured in BUILD, from CMake's File API (codemodel-v2):
# their number and names, on one line; fails if there are more than LIMIT.
# The build must have been configured after its query was written:
#   BUILD/.cmake/api/v1/query/codemodel-v2 (an empty file)
#   cmake -DBUILD=build -DLIMIT=5 -P .ci/src-targets.cmake
cmake_minimum_required(VERSION 3.19)
set(reply ${BUILD}/.cmake/api/v1/reply)
file(GLOB indexes ${reply}/index-*.json)
if(NOT indexes)
  message(FATAL_ERROR "${BUILD}: no reply of the File API; configure it "
                      "after writing its codemodel-v2 query")
endif()
# The newest index names the codemodel of the last configure.
list(SORT indexes)
list(GET indexes -1 index)
file(READ ${index} json)
string(JSON codemodel_file GET "${json}" reply codemodel-v2 jsonFile)
file(READ ${reply}/${codemodel_file} codemodel)
# A source's path is relative to the top source folder when it lies inside
# it, else absolute.
string(JSON source_dir GET "${codemodel}" paths source)

set(found "")
string(JSON configurations LENGTH "${codemodel}" configurations)
math(EXPR last_configuration "${configurations} - 1")
foreach(c RANGE ${last_configuration})
  string(JSON targets LENGTH "${codemodel}" configurations ${c} targets)
  if(targets EQUAL 0)
    continue()
  endif()
  math(EXPR last_target "${targets} - 1")
  foreach(t RANGE ${last_target})
    string(JSON target_file GET "${codemodel}" configurations ${c} targets ${t}
           jsonFile)
    file(READ ${reply}/${target_file} target)
    string(JSON name GET "${target}" name)
    string(JSON sources ERROR_VARIABLE none LENGTH "${target}" sources)
    if(none OR sources EQUAL 0)
      continue()
    endif()
    math(EXPR last_source "${sources} - 1")
    foreach(s RANGE ${last_source})
      string(JSON path GET "${target}" sources ${s} path)
      string(FIND "${path}" "${source_dir}/src/" at)
      if(path MATCHES "^src/" OR at EQUAL 0)
        if(NOT name IN_LIST found)
          list(APPEND found ${name})
        endif()
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

list(SORT found)
list(LENGTH found count)
list(JOIN found " " names)
message("${count} targets take sources from src/: ${names}")
if(count GREATER LIMIT)
  message(FATAL_ERROR "more than ${LIMIT} targets take sources from src/")
endif()
