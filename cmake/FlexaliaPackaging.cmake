# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build folder. It holds exactly what
# `cmake --install` puts in place, under /usr.
set(FLEXALIA_MAINTAINER "The Flexalia developers <dev@flexalia.org>"
    CACHE STRING "Maintainer named in the Debian package")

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
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FLEXALIA_HOMEPAGE}")
# The Qt run-time libraries are found by dpkg-shlibdeps from what the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack puts the summary in front and indents the lines as the control file wants them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Flexalia shows a French adjective in its masculine singular and asks the
learner for its feminine singular, masculine plural and feminine plural. It
judges each answer exactly (accents, capitals and blanks count) and keeps a
score.

The correct forms are derived from a plain list of adjectives by the
agreement rules of French; a teacher can start the program in a folder with
a list of their own.")

include(CPack)
