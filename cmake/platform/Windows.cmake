# Windows (cmake/mingw-w64-x86_64.cmake): velmor.exe on the Win32 front-end
# (winview/), the tests that need no display, run under Wine, the
# benchmarks' yardsticks, and the installer and the zip players get. Qt,
# the Debian package, the benchmarks themselves and the screenshot tool are
# the Linux build's.

# The wide-character API only; text is Windows-1251 inside and Unicode at
# the window system.
add_compile_definitions(UNICODE _UNICODE)
# mingw-w64 keeps the stack protector and the fortified functions in
# libssp, which GCC's driver links (into the program, with -static) when
# the option is on the link line too. ASLR, high-entropy addresses and DEP
# are binutils' defaults for PE. No time stamp in the header, so that the
# same source makes the same program.
add_link_options(-fstack-protector-strong -Wl,--no-insert-timestamp)

macro(velmor_platform_targets)
  add_subdirectory(winview)
  add_subdirectory(bench)
  # Built on demand.
  add_subdirectory(packaging/windows)
  enable_testing()
  add_subdirectory(tests)
endmacro()
