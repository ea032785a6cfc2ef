# The browser's build's tests (tests/CMakeLists.txt includes this file when
# building with emscripten): the suites that need no display, run under
# node, the toolchain's emulator; then the page itself in Debian's chromium.

# The web front-end's own translation: the page's keys, the board's size on the page.
add_executable(velmor_webview_tests web/page_keys_test.cpp web/board_fit_test.cpp)
target_link_libraries(velmor_webview_tests PRIVATE velmor_webview GTest::gtest_main)

# Under node the tests see the machine's own files (their temporary folders,
# the sources' word list), not a file system in memory; they end with
# main's status, as a test program must.
foreach(suite velmor_tests velmor_deal_memory_tests velmor_contract_tests velmor_webview_tests)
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
gtest_discover_tests(velmor_webview_tests DISCOVERY_TIMEOUT 120 PROPERTIES LABELS web)

# The page in Debian's chromium, driven by playwright-core as the lock file
# pins it (installed from npm into the build, without its install script:
# no browser is downloaded), against the Linux build's velmor_screenshot.
set(VELMOR_LINUX_BUILD "${PROJECT_SOURCE_DIR}/build/default" CACHE PATH
  "The Linux build whose velmor_screenshot draws the window the page is compared with")
find_program(VELMOR_NODE NAMES node nodejs REQUIRED)
find_program(VELMOR_NPM NAMES npm REQUIRED)
set(browser_packages ${CMAKE_CURRENT_BINARY_DIR}/browser)
configure_file(web/package.json ${browser_packages}/package.json COPYONLY)
configure_file(web/package-lock.json ${browser_packages}/package-lock.json COPYONLY)
add_test(NAME velmor_browser_packages
  COMMAND ${VELMOR_NPM} ci --ignore-scripts --no-audit --no-fund --prefer-offline
  WORKING_DIRECTORY ${browser_packages})
set_tests_properties(velmor_browser_packages PROPERTIES
  FIXTURES_SETUP velmor_browser LABELS web TIMEOUT 300)
# A page test file's cases (tests/web/FILE, run by run_case.js), one test
# each, named velmor_page.CASE.
function(velmor_page_tests file)
  foreach(case IN LISTS ARGN)
    add_test(NAME velmor_page.${case}
      COMMAND ${VELMOR_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/run_case.js ${file} ${case}
              ${PROJECT_BINARY_DIR}/site ${PROJECT_SOURCE_DIR}
              ${VELMOR_LINUX_BUILD}/velmor_screenshot)
    set_tests_properties(velmor_page.${case} PROPERTIES
      ENVIRONMENT "NODE_PATH=${browser_packages}/node_modules"
      FIXTURES_REQUIRED velmor_browser LABELS web TIMEOUT 120)
  endforeach()
endfunction()
velmor_page_tests(page_test.js board_at_ratio_1 board_at_ratio_2 won_by_keys menu_keys
  starts_offline newer_site_taken)
velmor_page_tests(reader_test.js won_by_reader reader_tree nothing_under_success
  reader_placed_at_ratio_1 reader_placed_at_ratio_2 finder_input finder_limit_and_paste
  reader_announcements tab_into_finder)
velmor_page_tests(pointer_test.js won_by_clicks cut_press_does_nothing drag_by_mouse drag_by_touch
  close_and_play_again pointer_follows_the_zoom phone)
velmor_page_tests(words_test.js words_chosen_and_won words_kept_across_visits
  words_removed_for_good words_dropped words_encodings_alike words_unusable_files
  words_storage_refused)
