# Fails when a source of a library includes a header of a library that it does not link.
#
#   cmake -DSOURCE_DIR=<tree> -DRULES=<build>/layering-rules.txt -P scripts/check-layers.cmake
#
# Each line of the rules names a library, its folders and the folders it may include (its own
# and those of every library it links), the lists separated by commas. A line may also name one
# folder inside a library, which may include less than the rest of its library: one direction
# between two folders that share a library.
#
#   core|core|core,shared_utils,platform
#   core/api|core/api|core/api,core/model,shared_utils,platform
#
# Every include is read, quoted or angled, and its path is resolved as the compiler finds it: a
# quoted one beside the including file first (always so when it starts with ./ or ../), else from
# the top of the tree, with . and .. folded. A path that lies under no folder of the rules (system
# and test headers) passes; one that does passes when it lies under a folder the line allows.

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

# Whether the path lies under one of the folders.
function(under_folder path folders out)
  set(found FALSE)
  foreach(dir ${folders})
    string(FIND "${path}" "${dir}/" at)
    if(at EQUAL 0)
      set(found TRUE)
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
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
        under_folder("${path}" "${owners}" owned)
        under_folder("${path}" "${allowed}" permitted)
        if(NOT owned OR permitted)
          continue()
        endif()
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        string(REPLACE ";" ", " allowed_text "${allowed}")
        list(APPEND faults "${shown} includes ${included}: ${name} may include only ${allowed_text}")
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes across the library layers:\n  ${text}")
endif()
