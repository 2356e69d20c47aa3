# Run by CPack on the staged tree of the Debian package, before the package is made: turns the
# plain install into Debian's layout.
# - A game's command lives in Debian's directory of games: the launcher made for that
#   directory takes the place of the plain one.
# - The package depends on fonts-atarismall instead of carrying a copy of its font: the copy
#   becomes a relative link to that package's file, and the font's notice beside it goes too
#   (the package's copyright file carries it).
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

if(NOT CPACK_CW_BINDIR STREQUAL CPACK_CW_PACKAGE_BINDIR)
  file(REMOVE "${root}/${CPACK_CW_BINDIR}/cavernwright")
  file(GLOB left "${root}/${CPACK_CW_BINDIR}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${root}/${CPACK_CW_BINDIR}")
  endif()
endif()
file(COPY "${CPACK_CW_PACKAGE_LAUNCHER}" DESTINATION "${root}/${CPACK_CW_PACKAGE_BINDIR}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                      WORLD_READ WORLD_EXECUTE)

set(font_dir "${root}/${CPACK_CW_RESOURCES_INSTALL_DIR}/font")
if(NOT EXISTS "${font_dir}/uiFont.ttf")
  message(FATAL_ERROR "the staged tree has no font at ${font_dir}")
endif()
file(REMOVE "${font_dir}/uiFont.ttf" "${font_dir}/AtariSmall-NOTICE.txt")
file(CREATE_LINK "${CPACK_CW_FONT_LINK}" "${font_dir}/uiFont.ttf" SYMBOLIC)
