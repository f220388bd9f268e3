# Writes the CTest file that registers one test per test suite of a GoogleTest binary: each runs
# the suite's tests in one process, so that a run pays for starting a process once per suite
# rather than once per test. Run after each link of the binary.
#
#   cmake -DBINARY=<test binary> -DOUT=<file to write> -DTIMEOUT=<seconds per suite> -P scripts/add-suite-tests.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${BINARY}" --gtest_list_tests
  RESULT_VARIABLE result OUTPUT_VARIABLE listed ERROR_VARIABLE errors TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${BINARY} could not list its tests (${result}):\n${errors}")
endif()

# A suite's line is its name and a dot, from the first column; its tests follow, indented.
string(REPLACE "\n" ";" lines "${listed}")
set(text "")
foreach(line ${lines})
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND text "add_test([=[${suite}]=] [=[${BINARY}]=] [=[--gtest_filter=${suite}.*]=])\n")
    string(APPEND text "set_tests_properties([=[${suite}]=] PROPERTIES TIMEOUT ${TIMEOUT})\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${text}")
