# SPDX-License-Identifier: GPL-3.0-or-later
# Our own targets build with every common warning, and a warning fails the build.
function(flexalia_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
