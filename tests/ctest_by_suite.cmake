# Writes the ctest tests of one test program, run after it is built:
#   cmake -DPROGRAM=... -DOUT=... -DWORKDIR=... -DTIMEOUT=... "-DBY_CASE=A;B" "-DLONG=C;D" -P ctest_by_suite.cmake
# Each GoogleTest suite of the program becomes one ctest test named for it, its cases run in
# one process (--gtest_filter=SUITE.*). The suites in BY_CASE become a test a case instead,
# named SUITE.CASE, so their long cases share out over the cores. The suites in BY_CASE and
# LONG cost more, so ctest starts them first even without timings of an earlier run.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}" OUTPUT_VARIABLE listing ERROR_VARIABLE errors
  RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${errors}")
endif()

set(tests "")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
foreach(line IN LISTS lines)
  # "Suite." (a typed or parameterised suite's line goes on with "  # ..."), then "  Case".
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite IN_LIST BY_CASE)
      list(APPEND tests "${suite}|${suite}.*")
    endif()
  elseif(line MATCHES "^  ([^ ]+)" AND suite IN_LIST BY_CASE)
    list(APPEND tests "${suite}.${CMAKE_MATCH_1}|${suite}.${CMAKE_MATCH_1}")
  endif()
endforeach()

set(script "")
foreach(test IN LISTS tests)
  string(REPLACE "|" ";" parts "${test}")
  list(GET parts 0 name)
  list(GET parts 1 filter)
  string(REGEX REPLACE "\\..*" "" suiteOf "${name}")
  set(cost 1)
  if(suiteOf IN_LIST BY_CASE OR suiteOf IN_LIST LONG)
    set(cost 100)
  endif()
  string(APPEND script
    "add_test([=[${name}]=] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==] "
    "TIMEOUT ${TIMEOUT} COST ${cost})\n")
endforeach()
file(WRITE "${OUT}" "${script}")
