# The layering check on a small tree of two libraries, "low" and "high" above it, where the folder
# "low/base" may not include its sibling "low/top", which may include it (two folder rules in one
# direction, as inside the core): it fails on an upward include of each form, naming each, and
# passes the same tree without them.
#
#   cmake -DCHECK=scripts/check-layers.cmake -DWORK=<empty folder> -P tests/layering/CheckLayersTest.cmake

cmake_minimum_required(VERSION 3.25)

# Each case: a file of the tree, what it includes, and whether that is an upward include.
set(cases
  "low/Low.h|#include <vector>|allowed"
  "low/Beside.cpp|#include \"Low.h\"|allowed"
  "low/Angled.h|#include <high/High.h>|upward"
  "low/Relative.cpp|#include \"../high/High.h\"|upward"
  "low/Folded.cpp|#include \"low/../high/High.h\"|upward"
  "low/Spaced.cpp|  #  include<high/High.h>|upward"
  "high/High.h|#include \"../low/Low.h\"|allowed"
  "high/High.cpp|#include <low/Low.h>|allowed"
  "high/Outside.cpp|#include \"../../elsewhere/Other.h\"|allowed"
  "low/base/Base.h|#include \"low/Low.h\"|upward"
  "low/base/Base.cpp|#include \"Base.h\"|allowed"
  "low/base/Up.cpp|#include \"../top/Top.h\"|upward"
  "low/top/Top.h|#include <low/base/Base.h>|allowed"
  "high/Deep.cpp|#include \"low/top/Top.h\"|allowed")

file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/rules.txt" "low|low|low\nhigh|high|high,low\nlow/base|low/base|low/base\nlow/top|low/top|low/top,low/base\n")
set(upward "")
foreach(entry ${cases})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 path)
  list(GET parts 1 include)
  list(GET parts 2 kind)
  file(WRITE "${WORK}/tree/${path}" "${include}\n")
  if(kind STREQUAL "upward")
    list(APPEND upward "${path}")
  endif()
endforeach()

function(run_check out_result out_output)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${WORK}/tree -DRULES=${WORK}/rules.txt -P "${CHECK}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} "${result}" PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

set(failures "")
run_check(result output)
if(result EQUAL 0)
  list(APPEND failures "the check passed a tree with upward includes")
endif()
foreach(entry ${cases})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 path)
  list(GET parts 2 kind)
  string(FIND "${output}" "${path} includes" at)
  if(kind STREQUAL "upward" AND at EQUAL -1)
    list(APPEND failures "${path} was not named")
  elseif(kind STREQUAL "allowed" AND NOT at EQUAL -1)
    list(APPEND failures "${path} was named, though it includes only what it may")
  endif()
endforeach()

foreach(path ${upward})
  file(REMOVE "${WORK}/tree/${path}")
endforeach()
run_check(result clean_output)
if(NOT result EQUAL 0)
  list(APPEND failures "the check failed the tree without upward includes:\n${clean_output}")
endif()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "The layering check:\n  ${text}\nIts output on the tree with upward includes:\n${output}")
endif()
message(STATUS "The layering check names every upward include and passes the tree without them")
