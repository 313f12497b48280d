# SPDX-License-Identifier: GPL-3.0-or-later
# Our own targets build with every common warning. The project's presets and CI also make a
# warning fail the build; a packager's or a user's build with another compiler or other flags
# should not stop on a warning we have not seen.
option(FLEXALIA_WERROR "Make every compiler warning an error" OFF)

function(flexalia_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(FLEXALIA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
