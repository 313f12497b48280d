# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the bytes of INPUT into OUTPUT as a C++ array NAME and its size NAMESize:
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=kName -P embed.cmake
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT}.new
    "// Generated from ${INPUT} by cmake/embed.cmake; not to be edited.\n"
    "#include <cstddef>\n"
    "extern const unsigned char ${NAME}[];\n"
    "extern const std::size_t ${NAME}Size;\n"
    "const unsigned char ${NAME}[] = {\n    ${bytes}0x00};\n"
    "const std::size_t ${NAME}Size = ${size};\n")
file(RENAME ${OUTPUT}.new ${OUTPUT})
