# Fails when a source of a library includes a header of a library that it does not link.
#
#   cmake -DSOURCE_DIR=<tree> -DRULES=<build>/layering-rules.txt -P scripts/check-layers.cmake
#
# Each line of the rules names a library, its folders and the folders it may include (its own
# and those of every library it links), the lists separated by commas:
#
#   core|core|core,shared_utils,platform
#
# Every include is read, quoted or angled, and its path is resolved as the compiler finds it: a
# quoted one beside the including file first (always so when it starts with ./ or ../), else from
# the top of the tree, with . and .. folded. The library whose folder is the longest prefix of
# the resolved path owns it; paths that no library owns (system and test headers) pass.

cmake_minimum_required(VERSION 3.25)

file(STRINGS "${RULES}" rules)
cmake_path(SET tree NORMALIZE "${SOURCE_DIR}/")

set(owners "")
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 name)
  list(GET parts 1 dirs)
  string(REPLACE "," ";" dirs "${dirs}")
  foreach(dir ${dirs})
    list(APPEND owners "${dir}")
  endforeach()
endforeach()

# The folder among the owners that is the longest prefix of the path, empty when none is.
function(owning_folder path out)
  set(best "")
  foreach(dir ${owners})
    string(LENGTH "${dir}" length)
    string(LENGTH "${best}" best_length)
    string(FIND "${path}" "${dir}/" at)
    if(at EQUAL 0 AND length GREATER best_length)
      set(best "${dir}")
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The included path relative to the top of the tree; one outside the tree starts with "../".
function(resolved_include source delimiter included out)
  cmake_path(GET source PARENT_PATH beside)
  set(path "${tree}${included}")
  if(delimiter STREQUAL "\"" AND (included MATCHES "^\\.\\.?/" OR EXISTS "${beside}/${included}"))
    set(path "${beside}/${included}")
  endif()
  cmake_path(NORMAL_PATH path)
  cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${tree}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(rule ${rules})
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 name)
  list(GET parts 1 dirs)
  list(GET parts 2 allowed)
  string(REPLACE "," ";" dirs "${dirs}")
  string(REPLACE "," ";" allowed "${allowed}")
  foreach(dir ${dirs})
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${dir}/*.h" "${SOURCE_DIR}/${dir}/*.cpp")
    foreach(source ${sources})
      file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
      foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*)[\">].*" "\\1" delimiter "${line}")
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*)[\">].*" "\\2" included "${line}")
        resolved_include("${source}" "${delimiter}" "${included}" path)
        owning_folder("${path}" owner)
        if(owner STREQUAL "" OR owner IN_LIST allowed)
          continue()
        endif()
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        string(REPLACE ";" ", " allowed_text "${allowed}")
        list(APPEND faults "${shown} includes ${included}: the library ${name} may include only ${allowed_text}")
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes across the library layers:\n  ${text}")
endif()
