# GoogleTest for the Windows build's tests (tests/CMakeLists.txt includes
# this file when cross-compiling for Windows; CTest runs the tests under
# Wine through tools/wine-run.sh, the toolchain's emulator). Built from
# Debian's sources (the googletest package) by the cross compiler, as
# Debian's libgtest is a Linux library. Only gtest: no test here mocks.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(VELMOR_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
  "GoogleTest's sources, for the Windows build's tests")
if(NOT EXISTS ${VELMOR_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${VELMOR_GOOGLETEST_SOURCE} "
    "(Debian: apt-get install googletest)")
endif()
add_subdirectory(${VELMOR_GOOGLETEST_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Its CMakeLists.txt names them GTest::gtest and GTest::gtest_main too. Our
# warnings are not GoogleTest's to meet.
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)
