# Run by cpack before it builds the package (CPACK_PRE_BUILD_SCRIPTS): the man pages in the
# package's tree are compressed as Debian's packages have them, with gzip -9n (neither the file
# name nor a time stamp goes into the file, so the same page always gives the same bytes).
# `cmake --install` leaves them as they are: man reads both.
file(GLOB_RECURSE files LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS files)
  if(file MATCHES "/share/man/man[1-9]/[^/]+\\.[1-9]$" AND NOT IS_SYMLINK "${file}")
    execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "gzip -9n ${file} failed (${status})")
    endif()
  endif()
endforeach()
