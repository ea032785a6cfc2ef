# Programs that the build runs, on the machine that builds.
#
#   velmor_host_tool(<name> SOURCES <file>... [INCLUDE_DIRECTORIES <dir>...])
#
# Defines the target <name> and sets, in the caller's scope:
#   <name>_COMMAND  the program, for add_custom_command(COMMAND ${<name>_COMMAND} ...)
#   <name>_DEPENDS  for add_custom_command(... DEPENDS ${<name>_DEPENDS} ...), so
#                   that what the tool makes is made again when it changes
#
# In a native build the tool is an ordinary executable. In a cross build
# (Windows from Linux) it cannot be built by the cross compiler and run
# under Wine, which would start a Wine for every file the tool makes, or
# need one at all to build: it is compiled by the host's own C++ compiler
# (VELMOR_HOST_CXX, found as c++), with this project's C++ standard and the
# project's source directory on the include path, with no library but the
# standard one. Relative source paths are from the calling directory.
#
# Example:
#   velmor_host_tool(velmor_make_icon SOURCES tools/icon/make_icon.cpp vcl/Picture.cpp)
#   add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/velmor.ico
#     COMMAND ${velmor_make_icon_COMMAND} ${CMAKE_CURRENT_BINARY_DIR}/velmor.ico
#     DEPENDS ${velmor_make_icon_DEPENDS} VERBATIM)
function(velmor_host_tool name)
  cmake_parse_arguments(PARSE_ARGV 1 tool "" "" "SOURCES;INCLUDE_DIRECTORIES")
  if(NOT tool_SOURCES)
    message(FATAL_ERROR "velmor_host_tool(${name}): no SOURCES")
  endif()
  set(includes "${PROJECT_SOURCE_DIR}" ${tool_INCLUDE_DIRECTORIES})

  if(NOT CMAKE_CROSSCOMPILING)
    add_executable(${name} ${tool_SOURCES})
    target_include_directories(${name} PRIVATE ${includes})
    # $<TARGET_FILE>, not the target's name: a target named as the command
    # would be run under the cross build's emulator.
    set(${name}_COMMAND "$<TARGET_FILE:${name}>" PARENT_SCOPE)
    set(${name}_DEPENDS ${name} PARENT_SCOPE)
    return()
  endif()

  find_program(VELMOR_HOST_CXX NAMES c++ g++ clang++
    DOC "The host's C++ compiler, for the tools the cross build runs")
  if(NOT VELMOR_HOST_CXX)
    message(FATAL_ERROR "velmor_host_tool(${name}): no host C++ compiler (c++) found")
  endif()
  set(sources "")
  foreach(source IN LISTS tool_SOURCES)
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND sources "${source}")
  endforeach()
  set(include_flags "")
  foreach(dir IN LISTS includes)
    get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND include_flags "-I${dir}")
  endforeach()
  set(dir "${PROJECT_BINARY_DIR}/host-tools/${name}.dir")
  set(program "${PROJECT_BINARY_DIR}/host-tools/${name}")
  # One object each, so that each has the list of headers it was made from.
  set(objects "")
  set(index 0)
  foreach(source IN LISTS sources)
    get_filename_component(stem "${source}" NAME_WE)
    set(object "${dir}/${index}-${stem}.o")
    add_custom_command(OUTPUT "${object}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
      COMMAND "${VELMOR_HOST_CXX}" -std=c++${CMAKE_CXX_STANDARD} -O2 -Wall -Wextra
              ${include_flags} -MD -MF "${object}.d" -c "${source}" -o "${object}"
      DEPENDS "${source}"
      DEPFILE "${object}.d"
      VERBATIM)
    list(APPEND objects "${object}")
    math(EXPR index "${index} + 1")
  endforeach()
  add_custom_command(OUTPUT "${program}"
    COMMAND "${VELMOR_HOST_CXX}" ${objects} -o "${program}"
    DEPENDS ${objects}
    COMMENT "Linking host tool ${name}"
    VERBATIM)
  add_custom_target(${name} DEPENDS "${program}")
  set(${name}_COMMAND "${program}" PARENT_SCOPE)
  # The target orders the build; the file makes the outputs depend on the
  # tool itself.
  set(${name}_DEPENDS ${name} "${program}" PARENT_SCOPE)
endfunction()
