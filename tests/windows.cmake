# GoogleTest for the Windows build's tests (tests/CMakeLists.txt includes
# this file when cross-compiling for Windows; CTest runs the tests under
# Wine through tools/wine-run.sh, the toolchain's emulator), and for the
# browser's build, whose tests run under node. Built from Debian's sources
# (the googletest package) by the cross compiler, as Debian's libgtest is a
# Linux library. Only gtest: no test here mocks. A wasm program has no
# threads unless built for them, and the tests need none.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
if(EMSCRIPTEN)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
endif()
set(VELMOR_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
  "GoogleTest's sources, for the Windows and the browser's builds' tests")
if(NOT EXISTS ${VELMOR_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${VELMOR_GOOGLETEST_SOURCE} "
    "(Debian: apt-get install googletest)")
endif()
add_subdirectory(${VELMOR_GOOGLETEST_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Its CMakeLists.txt names them GTest::gtest and GTest::gtest_main too. Our
# warnings are not GoogleTest's to meet.
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)
