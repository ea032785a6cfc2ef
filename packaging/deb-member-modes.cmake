# Run by cpack once the package is made (CPACK_POST_BUILD_SCRIPTS). The
# three members of a .deb's ar archive carry the modes of the files cpack
# made them from, which follow the builder's umask; they are set to
# rw-r--r--, what the usual umask of 022 gives, so that the package is the
# same for every builder. dd writes the 8-byte mode field of each member's
# header in place.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${deb}" size)
  set(mode_file "${CPACK_TOPLEVEL_DIRECTORY}/deb-member-mode")
  file(WRITE "${mode_file}" "100644  ")
  set(header 8)  # after the archive's magic "!<arch>\n"
  while(header LESS size)
    file(READ "${deb}" fields OFFSET ${header} LIMIT 60)
    string(SUBSTRING "${fields}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${deb}: no ar member header at ${header}")
    endif()
    math(EXPR mode_at "${header} + 40")
    execute_process(COMMAND dd "of=${deb}" bs=1 "seek=${mode_at}" conv=notrunc status=none
      INPUT_FILE "${mode_file}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${deb}: could not set the mode of a member")
    endif()
    math(EXPR header "${header} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
  file(REMOVE "${mode_file}")
endforeach()
