# One CTest test for each test suite of a gtest program, found when ctest starts (as
# gtest_discover_tests' PRE_TEST mode does). A suite runs in one process: a sanitizer build spends a
# third of a second starting and leaving each process, which with one process for each of ~1,000
# test cases was a third of the test run. Each suite writes its cases' times to
# <build>/gtest-times/<suite>.json, where scripts/slowest-tests.py finds the slowest cases.
set(THRONG_GTEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/GTestSuitesAdd.cmake")

# Registers program's suites with the test properties given (TIMEOUT, LABELS...).
function(throng_add_gtest_suites program)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${program}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
       "set(program \"$<TARGET_FILE:${program}>\")
set(times_dir \"${CMAKE_BINARY_DIR}/gtest-times\")
set(properties \"${ARGN}\")
include(\"${THRONG_GTEST_SUITES_SCRIPT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
