// SPDX-License-Identifier: GPL-3.0-or-later
// The UTF-8 routines: character size, well-formed characters, count, substring and trim.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace flexalia {

// A character is one UTF-8 sequence: a lead byte 0xC0-0xDF with one continuation byte,
// 0xE0-0xEF with two, 0xF0-0xF7 with three (continuation bytes 0x80-0xBF). Every other byte,
// a lead byte that lacks its continuation bytes or a stray continuation byte included, is a
// character of one byte. These routines never read outside the text they are given.

// Length in bytes of the character that starts at byte `pos` of `text` (pos < text.size()).
// Inline because the list reader asks it for every byte of every word.
inline std::size_t CharSize(std::string_view text, std::size_t pos) {
    if (pos >= text.size())
        return 0;
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0xC0 || lead >= 0xF8)
        return 1;
    const std::size_t trail = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    if (text.size() - pos <= trail)
        return 1;
    for (std::size_t i = 1; i <= trail; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80)
            return 1;
    return trail + 1;
}

// A well-formed character is a sequence of the Unicode standard's table of well-formed UTF-8
// byte sequences: no overlong form, no surrogate (U+D800-U+DFFF), nothing above U+10FFFF.
// This is the one check of it, for the trim, the help texts and the folder name that init
// writes into a desktop entry alike; the characters that CharSize counts are looser, as the
// list's columns are counted that way.
struct TWellFormed {
    std::size_t Size = 0; // bytes of the character; 0 when no well-formed character starts there
    char32_t CodePoint = 0;
    // With Size 0: the bytes from `pos` are the correct start of a character that the end of
    // the text cuts short.
    bool CutShort = false;
};

// The well-formed character that starts at byte `pos` of `text` (pos < text.size()).
TWellFormed WellFormedAt(std::string_view text, std::size_t pos);

// Every byte of `text` belongs to a well-formed character: the text is valid UTF-8.
bool IsWellFormed(std::string_view text);

// Number of characters of `text`.
int CharCount(std::string_view text);

// The characters of `text` from character position `start` (counted from 1), at most `count`
// of them. A start below 1 or past the end gives an empty text; a count running past the end
// stops at the end; a count below 1 gives an empty text.
std::string CharCopy(std::string_view text, int start, int count);

// `text` without the trim-set characters at either end (see utf8.cpp for the set). Trimming
// stops at the first character outside the set and at any byte sequence that is not a
// well-formed character.
std::string TrimText(std::string_view text);

// Appends the UTF-8 bytes of code point `cp` (at most U+10FFFF, no surrogate).
void AppendUtf8(std::string& out, char32_t cp);

} // namespace flexalia
