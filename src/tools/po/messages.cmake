# SPDX-License-Identifier: GPL-3.0-or-later
# Gathers the list tool's messages from its sources into POT and, with MSGMERGE and PO, merges
# them into the catalogue. Run by the flexalia-list-po target and by the catalogue's test.
#   cmake -DXGETTEXT=... -DSOURCES=src -DPOT=out.pot [-DMSGMERGE=... -DPO=po/fr.po] -P
# Every source of the tool and of the judge it links, a new one included: a message must not
# escape its translation unseen. Each is named by its file name alone, which the two folders
# do not share.
file(GLOB sources RELATIVE ${SOURCES}/tools ${SOURCES}/tools/*.cpp)
file(GLOB judged RELATIVE ${SOURCES}/judge ${SOURCES}/judge/*.cpp)
list(APPEND sources ${judged})
list(SORT sources)
execute_process(
    COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS:
        --keyword=Tr --keyword=TrFill:1 --keyword=TrPlural:1,2 --keyword=TrLater
        --package-name=flexalia-list --sort-by-file --add-location=file
        --directory=${SOURCES}/tools --directory=${SOURCES}/judge
        --output=${POT} ${sources}
    RESULT_VARIABLE failed ERROR_VARIABLE errors)
# Its remark that no address for reports is given is left unsaid.
if(NOT failed EQUAL 0)
    message(FATAL_ERROR "${errors}")
endif()
if(MSGMERGE AND PO)
    execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=none --no-fuzzy-matching
        ${PO} ${POT} COMMAND_ERROR_IS_FATAL ANY)
    # The template's date would change the catalogue at every merge, and clash between two.
    file(READ ${PO} catalogue)
    string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" catalogue "${catalogue}")
    file(WRITE ${PO} "${catalogue}")
endif()
