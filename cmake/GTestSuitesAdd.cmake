# Run by ctest as it starts (see GTestSuites.cmake): lists the suites of `program` and adds one test
# for each, with `properties`. The listing is read as JSON: a parameter's printed value may hold
# the characters that split or join CMake lists.
get_filename_component(program_name "${program}" NAME)
# A tree may build only some programs (the ThreadSanitizer tree: throng-thread-tests). A missing one
# is a test that fails, without the labels, so that `ctest -L threads` passes it by.
if(NOT EXISTS "${program}")
  add_test("${program_name}_NOT_BUILT" "${program_name}_NOT_BUILT")
  return()
endif()
set(listing "${times_dir}/${program_name}.listing.json")
file(MAKE_DIRECTORY "${times_dir}")
execute_process(COMMAND "${program}" --gtest_list_tests "--gtest_output=json:${listing}"
                OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${program} --gtest_list_tests failed: ${result}")
endif()
file(READ "${listing}" json)
string(JSON suite_count LENGTH "${json}" testsuites)
if(suite_count EQUAL 0)
  message(FATAL_ERROR "${program} has no tests")
endif()
math(EXPR last "${suite_count} - 1")
foreach(index RANGE ${last})
  string(JSON suite GET "${json}" testsuites ${index} name)
  # A parameterised suite's name holds its prefix and a slash: Screens/InterfaceLayoutTest.
  string(REPLACE "/" "-" times_file "${suite}")
  add_test("${suite}" "${program}" "--gtest_filter=${suite}.*" "--gtest_output=json:${times_dir}/${times_file}.json")
  set_tests_properties("${suite}" PROPERTIES ${properties})
endforeach()
