# The Debian package that scripts/package builds: the installed tree of
# `cmake --install` under /usr, with the dependencies dpkg-shlibdeps finds
# in the programs.

set(QUENDRAL_PACKAGE_MAINTAINER "The Quendral developers"
    CACHE STRING "Maintainer field of the Debian package (name <address>)")

install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quendral RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quendral)
set(CPACK_PACKAGE_VENDOR "The Quendral developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for grey-scale thermal bitmaps")
set(CPACK_PACKAGE_DESCRIPTION "Opens grey-scale thermal bitmaps, each in a window of its own, and reads\n\
off the position and colour of the pixel under the pointer and the\n\
temperature assigned to its grey level. The user interface is German.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUENDRAL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The toolkit's German texts (file dialogs, context menus), which the viewer
# loads at start-up; dpkg-shlibdeps adds the libraries to this.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# The toolkit draws text with whatever fonts fontconfig finds; these are
# the ones the program is tested with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
