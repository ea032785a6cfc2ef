# The Windows build's tests (tests/CMakeLists.txt includes this file when
# cross-compiling for Windows): the suites that need no display, built by the
# cross compiler and run by CTest under Wine (tools/wine-run.sh, the
# toolchain's emulator).

# GoogleTest from Debian's sources (the googletest package), built by the
# cross compiler: Debian's libgtest is a Linux library. Only gtest: no test
# here mocks. Our warnings are not GoogleTest's to meet.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(VELMOR_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
  "GoogleTest's sources, for the Windows build's tests")
if(NOT EXISTS ${VELMOR_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${VELMOR_GOOGLETEST_SOURCE} "
    "(Debian: apt-get install googletest)")
endif()
add_subdirectory(${VELMOR_GOOGLETEST_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# (Its CMakeLists.txt names them GTest::gtest and GTest::gtest_main too.)
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)

add_library(velmor_test_support STATIC support/TestSupport.cpp)
target_link_libraries(velmor_test_support PUBLIC velmor_form GTest::gtest)

# Tests of the rules and the records, as on Linux.
add_executable(velmor_tests
  cp1251_test.cpp extra_file_test.cpp finder_test.cpp new_game_test.cpp play_test.cpp
  hit_test_test.cpp layout_test.cpp pager_test.cpp records_test.cpp startup_test.cpp wordlist_test.cpp)
target_link_libraries(velmor_tests PRIVATE velmor_test_support GTest::gtest_main)
target_compile_definitions(velmor_tests PRIVATE VELMOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# Memory that dealing asks for.
add_executable(velmor_deal_memory_tests deal_memory_test.cpp)
target_link_libraries(velmor_deal_memory_tests PRIVATE velmor_test_support GTest::gtest_main)

# Listing the tests at build time would start Wine in the build: they are
# listed when CTest runs them, through the emulator.
include(GoogleTest)
gtest_discover_tests(velmor_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
gtest_discover_tests(velmor_deal_memory_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)
