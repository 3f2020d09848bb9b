# What `cmake --install` puts where (GNU layout), and the Debian package CPack makes of it:
#   bin/rubout                                   the game
#   share/rubout/                                its content, the pictures rendered (no SVG sources)
#   share/applications/org.rubout.Rubout.desktop the desktop entry
#   share/icons/hicolor/<size>/apps/…            the icon at the usual sizes, and scalable
#   share/metainfo/org.rubout.Rubout.metainfo.xml the software-centre description
# The installed game finds share/rubout relative to its own folder (app/content_location.h), so
# an installed tree can be moved as a whole.

set(RUBOUT_APP_ID "org.rubout.Rubout")
set(RUBOUT_DIST_DIR "${CMAKE_SOURCE_DIR}/dist/linux")
set(RUBOUT_ICON_SIZES 32 48 64 128 256 512)

# The icon rendered at each size (the build tree's dist/icons), part of every build since it is
# cheap and the install needs it.
set(icon_svg "${RUBOUT_DIST_DIR}/rubout.svg")
set(icon_pngs "")
foreach(size IN LISTS RUBOUT_ICON_SIZES)
  set(png "${CMAKE_BINARY_DIR}/dist/icons/${size}/${RUBOUT_APP_ID}.png")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/dist/icons/${size}"
    COMMAND "${RUBOUT_RSVG_CONVERT}" --width=${size} --height=${size} --format=png
            --output=${png} "${icon_svg}"
    DEPENDS "${icon_svg}"
    COMMENT "Rendering the ${size}px icon"
    VERBATIM)
  list(APPEND icon_pngs "${png}")
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_pngs})

configure_file("${RUBOUT_DIST_DIR}/${RUBOUT_APP_ID}.metainfo.xml"
               "${CMAKE_BINARY_DIR}/dist/${RUBOUT_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS rubout RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The content as the game reads it: the SVG sources stay behind (the PNGs the build rendered
# from them are installed), and so do half-written renders.
install(DIRECTORY "${RUBOUT_CONTENT_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/rubout"
        PATTERN "*.svg" EXCLUDE
        PATTERN "*.tmp.*" EXCLUDE)
install(FILES "${RUBOUT_DIST_DIR}/${RUBOUT_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/dist/${RUBOUT_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size IN LISTS RUBOUT_ICON_SIZES)
  install(FILES "${CMAKE_BINARY_DIR}/dist/icons/${size}/${RUBOUT_APP_ID}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${icon_svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${RUBOUT_APP_ID}.svg")

# The Debian package: `cpack -G DEB` in a build folder (scripts/package). Its dependencies are
# the runtime libraries the executable links, found by dpkg-shlibdeps (the -dev packages are
# for building only).
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "rubout")
set(CPACK_PACKAGE_VENDOR "The Rubout developers")
set(CPACK_PACKAGE_CONTACT "The Rubout developers <rubout@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Picture puzzle: answer each riddle by rubbing part of the picture away")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "rubout")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
include(CPack)
