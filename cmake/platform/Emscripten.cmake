# The browser (Debian's emscripten, through its CMake toolchain file): the
# game as a static site on the web front-end (webview/), the tests that need
# no display run under node, and the page's own test in Debian's chromium.

# Debian's emscripten comes with its system libraries built once, in a cache
# that is not written to: only the options those libraries were built for
# link. So: no stack protector (it wants a __stack_chk_guard that no
# library defines), no position-independent code (it wants the libraries'
# PIC builds), and relro, now and the like are ELF's, not wasm's. Exceptions
# stay on, caught as C++ catches them (the picture reader and the tests
# catch), with the libraries built for that.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-fno-stack-protector>" -fexceptions)
# WebAssembly's 128-bit vectors (every browser since 2021), which take the
# SSE2 and SSSE3 intrinsics of the word file's reader and the list's index
# as they are: a long word file is converted 16 bytes and indexed 32 bytes
# at a time here too.
add_compile_options(-msimd128 -mssse3)
add_link_options(-fexceptions)
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
# The linker's JavaScript passes run on node and need Debian's own modules
# (acorn), which a node of another packager does not look for by itself.
if(IS_DIRECTORY /usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

macro(velmor_platform_targets)
  add_subdirectory(webview)
  enable_testing()
  add_subdirectory(tests)
endmacro()
