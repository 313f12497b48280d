// SPDX-License-Identifier: GPL-3.0-or-later
// Letters as a learner reads them: accented letters and their base letter, a letter written
// with a combining accent, capitals and blanks, for the Latin letters French writes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flexalia {

// U+0300 to U+036F: an accent written after its letter, as a character of its own.
bool IsCombiningMark(char32_t cp);

// A character as the learner sees it: a letter with the combining accents typed after it, or
// a byte that begins no UTF-8 character (Base 0, as for U+0000).
struct TTypedLetter {
    std::string_view Bytes;
    char32_t Base = 0;
    std::u32string Marks;
};

// The characters of `text` as the learner sees them; their bytes put together are the text.
std::vector<TTypedLetter> TypedLetters(std::string_view text);

// The blanks a learner can type or paste: the space, the tab, the no-break spaces and the
// other Unicode spaces, the zero-width space included.
bool IsBlank(char32_t cp);

// The controls of the direction of text (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066
// to U+2069): invisible, and they turn what follows them right to left, or back.
bool IsBidiControl(char32_t cp);

// The precomposed letter of `base` followed by the combining accent `mark` ("e" and U+0301
// give "é"), or 0 when there is none among the letters French writes.
char32_t ComposedLetter(char32_t base, char32_t mark);

// A precomposed letter as its base letter and its combining accent ("é": "e" and U+0301);
// any other character is its own base, with no accent.
struct TLetterParts {
    char32_t Base = 0;
    char32_t Mark = 0;
};
TLetterParts LetterParts(char32_t letter);

// The name of a combining accent in French ("accent aigu"), or empty for another character.
std::string_view MarkName(char32_t mark);

// `text` with each letter written with combining accents made one precomposed letter where
// there is one; everything else, bytes that are not UTF-8 included, is kept as it is.
std::string ComposeLetters(std::string_view text);

// `text` with its accents set aside: each accented letter made its base letter ("é" and "e"
// with U+0301 both become "e"), every combining accent dropped.
std::string WithoutAccents(std::string_view text);

// `text` with its capitals made small letters (ASCII, the accented capitals, "Œ", "Ÿ").
std::string LowerCase(std::string_view text);

// `text` without its blanks.
std::string WithoutBlanks(std::string_view text);

} // namespace flexalia
