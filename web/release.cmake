# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the service worker (OUTPUT) from its source (TEMPLATE): the page's files it keeps
# (FILES, separated by commas, in the folder SITE) and the release they are of, a digest of
# their contents, so that any change of any of them makes a new release.
# LATER names the page's files kept only once read (see sw.js), in the same way.
#   cmake -DTEMPLATE=... -DOUTPUT=... -DSITE=... -DFILES=a,b -DLATER=c -P release.cmake
string(REPLACE "," ";" files "${FILES}")
string(REPLACE "," ";" later "${LATER}")
set(digests "")
set(kept "")
foreach(file IN LISTS later)
    file(SHA256 "${SITE}/${file}" digest)
    string(APPEND digests "${file} ${digest}\n")
endforeach()
foreach(file IN LISTS files)
    file(SHA256 "${SITE}/${file}" digest)
    string(APPEND digests "${file} ${digest}\n")
    if(kept)
        string(APPEND kept ", ")
    endif()
    string(APPEND kept "'${file}'")
endforeach()
string(SHA256 release "${digests}")
string(SUBSTRING "${release}" 0 16 FLEXALIA_WEB_RELEASE)
set(FLEXALIA_WEB_KEPT "${kept}")
list(TRANSFORM later REPLACE "(.+)" "'\\1'")
list(JOIN later ", " FLEXALIA_WEB_LATER)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
