# SPDX-License-Identifier: GPL-3.0-or-later
# Settings of a build by emscripten (the web preset, configured through emcmake).
#
# The core reports errors by exceptions; WebAssembly's own exception handling costs neither
# the size nor the speed of emscripten's JavaScript emulation of it.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# flexalia_node_program(TARGET): a program run by node (the tests), which reads and writes the
# host's files directly. Node's own fetch cannot load the module from a file path, so the
# module is compiled at start-up, synchronously.
function(flexalia_node_program target)
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
        -sWASM_ASYNC_COMPILATION=0)
endfunction()

# emcmake names node with a flag of older versions, which a newer node refuses; the programs
# of this build need no flag.
find_program(FLEXALIA_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FLEXALIA_NODE})
