# Run by CPack on the staged trees of the Debian packages, one tree for each component, before
# the packages are made: turns the plain install into Debian's layout.
# - A game's command lives in Debian's directory of games: the launcher made for that
#   directory takes the place of the plain one.
# - The program is stripped as Debian strips its programs: the compiler's notes (.comment)
#   go too, and only the build id stays.
# - Every folder is readable by all (rwxr-xr-x), whatever the umask of whoever built and
#   staged the trees, as Debian fixes permissions in its packages. Files have theirs from the
#   install rules.
# - The data package depends on fonts-atarismall instead of carrying a copy of its font: the
#   copy becomes a relative link to that package's file, and the font's notice beside it goes
#   too (the package's copyright file carries it).
set(game "${CPACK_TEMPORARY_DIRECTORY}/game${CPACK_PACKAGING_INSTALL_PREFIX}")
set(data "${CPACK_TEMPORARY_DIRECTORY}/data${CPACK_PACKAGING_INSTALL_PREFIX}")
foreach(root IN ITEMS "${game}" "${data}")
  if(NOT IS_DIRECTORY "${root}")
    message(FATAL_ERROR "no staged tree at ${root}")
  endif()
endforeach()

if(NOT CPACK_CW_BINDIR STREQUAL CPACK_CW_PACKAGE_BINDIR)
  file(REMOVE "${game}/${CPACK_CW_BINDIR}/cavernwright")
  file(GLOB left "${game}/${CPACK_CW_BINDIR}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${game}/${CPACK_CW_BINDIR}")
  endif()
endif()
file(COPY "${CPACK_CW_PACKAGE_LAUNCHER}" DESTINATION "${game}/${CPACK_CW_PACKAGE_BINDIR}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                      WORLD_READ WORLD_EXECUTE)

execute_process(
  COMMAND "${CPACK_CW_STRIP}" --remove-section=.comment --remove-section=.note
          "${game}/${CPACK_CW_PROGRAM}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not strip ${game}/${CPACK_CW_PROGRAM}: ${status}")
endif()

set(font_dir "${data}/${CPACK_CW_RESOURCES_INSTALL_DIR}/font")
if(NOT EXISTS "${font_dir}/uiFont.ttf")
  message(FATAL_ERROR "the staged tree has no font at ${font_dir}")
endif()
file(REMOVE "${font_dir}/uiFont.ttf" "${font_dir}/AtariSmall-NOTICE.txt")

# Before the font's link is made: a change of mode would follow it out of the tree.
file(CHMOD_RECURSE "${CPACK_TEMPORARY_DIRECTORY}/game" "${CPACK_TEMPORARY_DIRECTORY}/data"
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                           WORLD_READ WORLD_EXECUTE)

file(CREATE_LINK "${CPACK_CW_FONT_LINK}" "${font_dir}/uiFont.ttf" SYMBOLIC)
