# SPDX-License-Identifier: GPL-3.0-or-later
# Files installed compressed (manual pages, the Debian changelog), as Debian wants them.
find_program(GZIP gzip REQUIRED)

# flexalia_compressed(TARGET FILE): FILE.gz, made by the target TARGET that every build makes.
# -n keeps the name and time stamp out of the archive, so that two builds give the same bytes.
function(flexalia_compressed target file)
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${file}.gz
        COMMAND ${GZIP} -9 -n -f -k ${file}
        DEPENDS ${file}
        COMMENT "Compressing ${name}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${file}.gz)
endfunction()
