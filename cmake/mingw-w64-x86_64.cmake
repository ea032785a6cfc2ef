# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads
# flavour, whose libstdc++ has std::thread and std::mutex). Used by the
# "windows" preset; the tests run under Wine through tools/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELMOR_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELMOR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELMOR_MINGW_PREFIX}-g++-posix)
# The assembler sources (the built-in resources) go through the C++ driver.
set(CMAKE_ASM_COMPILER ${VELMOR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_RC_COMPILER ${VELMOR_MINGW_PREFIX}-windres)
set(CMAKE_AR ${VELMOR_MINGW_PREFIX}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${VELMOR_MINGW_PREFIX}-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${VELMOR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program stands alone: libstdc++, libgcc and winpthread are linked in,
# so that nothing but the DLLs of Windows itself need lie beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Programs built for Windows run under Wine when CTest (or a custom command)
# runs them here.
get_filename_component(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run.sh" ABSOLUTE)
