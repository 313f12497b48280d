# SPDX-License-Identifier: GPL-3.0-or-later
# Hunspell, which the dictionary judge reads the dictionary with, as the target
# flexalia_hunspell. A native build links Debian's library (libhunspell-dev). Debian packages
# no Hunspell for emscripten, so a web build compiles the library's own sources from Debian's
# source package of that same version: scripts/fetch-source.sh unpacks it into the build tree
# once (from the archive the packages come from, adding its source entry if none is there),
# and only the library's sources are built, as Debian builds them, into a static library.
if(TARGET flexalia_hunspell)
    return()
endif()

if(NOT FLEXALIA_WEB)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
    add_library(flexalia_hunspell INTERFACE)
    target_link_libraries(flexalia_hunspell INTERFACE PkgConfig::HUNSPELL)
    return()
endif()

set(FLEXALIA_SOURCES_DIR ${PROJECT_BINARY_DIR}/_sources)
execute_process(
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-source.sh libhunspell-dev ${FLEXALIA_SOURCES_DIR}
    OUTPUT_VARIABLE hunspell_source OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0 OR NOT EXISTS ${hunspell_source}/src/hunspell/hunspell.hxx)
    message(FATAL_ERROR "Hunspell's Debian source package could not be unpacked into "
        "${FLEXALIA_SOURCES_DIR} (scripts/fetch-source.sh libhunspell-dev says why above)")
endif()
message(STATUS "Hunspell for WebAssembly from ${hunspell_source}")

set(hunspell_dir ${hunspell_source}/src/hunspell)
# The library's sources as its Makefile.am lists them (libhunspell_1_7_la_SOURCES).
add_library(flexalia_hunspell STATIC
    ${hunspell_dir}/affentry.cxx
    ${hunspell_dir}/affixmgr.cxx
    ${hunspell_dir}/csutil.cxx
    ${hunspell_dir}/filemgr.cxx
    ${hunspell_dir}/hashmgr.cxx
    ${hunspell_dir}/hunspell.cxx
    ${hunspell_dir}/hunzip.cxx
    ${hunspell_dir}/phonet.cxx
    ${hunspell_dir}/replist.cxx
    ${hunspell_dir}/suggestmgr.cxx)
# A static library exports nothing; its headers are included as Debian installs them.
target_compile_definitions(flexalia_hunspell PUBLIC HUNSPELL_STATIC PRIVATE BUILDING_LIBHUNSPELL)
target_include_directories(flexalia_hunspell SYSTEM PUBLIC ${hunspell_dir})
# Not our code: its own warnings are not ours to mend. Built for speed, as the judge is.
target_compile_options(flexalia_hunspell PRIVATE -w -O2 -finline-functions)
