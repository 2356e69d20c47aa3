# Read by cpack before it makes the packages. SOURCE_DATE_EPOCH, which CPack gives to every
# file, folder and archive member of a package and which keeps the time out of the compressed
# headers, is the date of the last commit of the source: one commit packaged anywhere, at any
# time, gives the same bytes. A source without history of its own (a source tarball) is dated
# by its release. A date already set by whoever builds the package is kept.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "${CPACK_CW_RELEASE_EPOCH}")
  find_program(git git)
  if(git)
    execute_process(COMMAND "${git}" -C "${CPACK_CW_SOURCE_DIR}" rev-parse --show-toplevel
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    file(REAL_PATH "${CPACK_CW_SOURCE_DIR}" source)
    # Only the project's own history: a tarball unpacked inside another repository is not
    # dated by that repository.
    if(status EQUAL 0 AND top STREQUAL source)
      execute_process(COMMAND "${git}" -C "${CPACK_CW_SOURCE_DIR}" log -1 --format=%ct
                      OUTPUT_VARIABLE committed OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE status ERROR_QUIET)
      if(status EQUAL 0 AND committed MATCHES "^[0-9]+$")
        set(epoch "${committed}")
      endif()
    endif()
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
