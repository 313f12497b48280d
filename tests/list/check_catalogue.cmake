# SPDX-License-Identifier: GPL-3.0-or-later
# Every message of the list tool's sources has its French in the catalogue, none waits fuzzy,
# and each translation keeps its message's "%s".
#   cmake -DXGETTEXT=... -DMSGCMP=... -DMSGFMT=... -DSOURCES=src -DPO=.../fr.po
#         -DPOT=out.pot -P check_catalogue.cmake
include(${SOURCES}/tools/po/messages.cmake)
execute_process(COMMAND ${MSGCMP} ${PO} ${POT} RESULT_VARIABLE missing)
if(NOT missing EQUAL 0)
    message(FATAL_ERROR "messages of the sources have no French in ${PO} (see above); "
        "`cmake --build <build> --target flexalia-list-po` adds them there to translate")
endif()
execute_process(COMMAND ${MSGFMT} --check --statistics --output-file=/dev/null ${PO}
    RESULT_VARIABLE invalid ERROR_VARIABLE statistics)
if(NOT invalid EQUAL 0 OR statistics MATCHES "fuzzy|untranslated")
    message(FATAL_ERROR "${PO}: ${statistics}")
endif()
