# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder. It holds exactly what
# `cmake --install` puts in place, under /usr.
set(FLEXALIA_MAINTAINER "The Flexalia developers <dev@flexalia.org>"
    CACHE STRING "Maintainer named in the Debian package")

# What Debian wants beside every package, installed by `cmake --install` too, so that the
# package stays exactly what an install puts in place.
execute_process(COMMAND date -u -R -d "${FLEXALIA_RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE FLEXALIA_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
set(flexalia_changelog ${PROJECT_BINARY_DIR}/debian/changelog.Debian)
configure_file(${PROJECT_SOURCE_DIR}/share/debian/changelog.in ${flexalia_changelog} @ONLY)
flexalia_compressed(flexalia_changelog ${flexalia_changelog})
install(FILES ${PROJECT_SOURCE_DIR}/share/debian/copyright ${flexalia_changelog}.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/share/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME flexalia)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME flexalia)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Flexalia developers")
set(CPACK_PACKAGE_CONTACT "${FLEXALIA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill of the endings of French adjectives")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FLEXALIA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${FLEXALIA_DEB_RELEASE})
if(FLEXALIA_HOME_URL)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FLEXALIA_HOME_URL}")
endif()
# The Qt run-time libraries are found by dpkg-shlibdeps from what the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (the buttons of the dialogs) in the learner's language, a native window on
# a Wayland desktop, and the French dictionary that flexalia-list judges lists with; the
# program works without any of them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, qt6-wayland, hunspell-fr-comprehensive | hunspell-fr")
# CPack puts the summary in front and indents the lines as the control file wants them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Flexalia shows a French adjective in its masculine singular and asks the
learner for its feminine singular, masculine plural and feminine plural. It
judges each answer exactly (accents, capitals and blanks count) and keeps a
score.

The correct forms are derived from a plain list of adjectives by the
agreement rules of French; a teacher can start the program in a folder with
a list of their own.")

include(CPack)
