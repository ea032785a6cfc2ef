# The browser's build's tests (tests/CMakeLists.txt includes this file when
# building with emscripten): the suites that need no display, run under
# node, the toolchain's emulator; then the page itself in Debian's chromium.

# Under node the tests see the machine's own files (their temporary folders,
# the sources' word list), not a file system in memory; they end with
# main's status, as a test program must.
foreach(suite velmor_tests velmor_deal_memory_tests velmor_contract_tests)
  target_link_options(${suite} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endforeach()

# Two cases need a second process, which a wasm program cannot start: the
# word file unreadable to a child that has given up root, and one held open
# by another program for writing.
set(velmor_needs_a_process
  "ExtraFile.UnreadableFileAddsNothing:ExtraFile.AFileHeldOpenForWritingAddsNothing")
gtest_discover_tests(velmor_tests DISCOVERY_TIMEOUT 120 TEST_FILTER "-${velmor_needs_a_process}")
gtest_discover_tests(velmor_deal_memory_tests DISCOVERY_TIMEOUT 120)
gtest_discover_tests(velmor_contract_tests DISCOVERY_TIMEOUT 120 PROPERTIES LABELS contract)
