// SPDX-License-Identifier: GPL-3.0-or-later
// The help files are shown byte for byte as UTF-8: what the learner sees for each kind of
// file a teacher or an editor may produce.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/decode.h"

namespace {

using Lines = std::vector<std::string>;

// The bytes are a std::string and not a C string, so that a case can hold a NUL byte by giving its
// length.
struct DecodeCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

// Both "é" and "ë" as UTF-8.
const std::string kE = "\xC3\xA9";
// Both constants must stay above the table, which is filled from them at start-up, in the order of
// definition.
const std::string kTrema = "\xC3\xAB";

// One rule runs through the damaged cases: each byte that cannot be part of a character becomes
// one "?", while a character merely cut off by the end of the file is dropped. So E9 E2 82 gives a
// single "?": E9 lacks its continuation, and E2 82 could still have become a character. F0 80
// could not, being overlong, and gives two. The literal "a\x80\xBF" is closed before "b" because a
// hex escape would take that letter as another digit.
const DecodeCase kCases[] = {
    {"empty file", "", {}},
    {"one line without line end", "beau", {"beau"}},
    {"one line with line end", "beau\r\n", {"beau"}},
    {"CR LF", "beau\r\nbelle\r\n", {"beau", "belle"}},
    {"LF only", "beau\nbelle\n", {"beau", "belle"}},
    {"CR only", "beau\rbelle\r", {"beau", "belle"}},
    {"mixed line ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
    {"empty lines are kept", "a\n\n\r\n\rb", {"a", "", "", "", "b"}},
    {"CR CR LF is two line ends", "a\r\r\nb", {"a", "", "b"}},
    {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
    {"line of blanks stays whole", "  \t x  \n", {"  \t x  "}},
    {"byte-order mark stays", "\xEF\xBB\xBF# aide\nb", {"\xEF\xBB\xBF# aide", "b"}},
    {"accented letters pass", "aigu" + kTrema + " " + kE + "\n", {"aigu" + kTrema + " " + kE}},
    {"four-byte character passes", "\xF0\x9F\x98\x80", {"\xF0\x9F\x98\x80"}},
    {"highest code point passes", "\xF4\x8F\xBF\xBF", {"\xF4\x8F\xBF\xBF"}},
    {"NUL byte is a character", std::string("a\0b", 3), {std::string("a\0b", 3)}},
    {"Latin-1 e acute", "caf\xE9 cr\xE8me", {"caf? cr?me"}},
    {"legacy file, one ? per accented letter",
     "l\xE9g\xE8re\r\nna\xEFve\r\n\xE9\xE8\xEA\r\n",
     {"l?g?re", "na?ve", "???"}},
    {"stray continuation bytes",
     "a\x80\xBF"
     "b",
     {"a??b"}},
    {"lead byte without its continuation", "\xC3x", {"?x"}},
    {"three-byte character cut in the middle of a line", "\xE2\x82x\n", {"??x"}},
    {"cut character before a line end", "a\xC3\nb", {"a?", "b"}},
    {"overlong two-byte form", "\xC0\xAF\xC1\xBF", {"????"}},
    {"overlong three-byte form", "\xE0\x80\xAF", {"???"}},
    {"overlong four-byte form", "\xF0\x80\x80\xAF", {"????"}},
    {"surrogate", "\xED\xA0\x80|\xED\xBF\xBF", {"???|???"}},
    {"above U+10FFFF", "\xF4\x90\x80\x80", {"????"}},
    {"lead bytes that never start a character", "\xF5\xF8\xFE\xFF", {"????"}},
    {"incomplete sequence at the very end is dropped", "aigu\xC3", {"aigu"}},
    {"incomplete three-byte sequence at the end", "x\xE2\x82", {"x"}},
    {"incomplete four-byte sequence at the end", "x\xF0\x9F\x98", {"x"}},
    {"incomplete sequence after the last line end", "a\n\xE2\x82", {"a"}},
    {"invalid end is not an incomplete sequence", "x\xF0\x80", {"x??"}},
    {"stray continuation at the end is not dropped", "x\x80", {"x?"}},
    {"surrogate start at the end is not dropped", "x\xED\xA0", {"x??"}},
    {"invalid byte before an incomplete end", "\xE9\xE2\x82", {"?"}},
};

// The separator goes before each line but the first, so no line end follows the last one and an
// empty list gives an empty text.
std::string JoinedByLf(const Lines& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i > 0 ? "\n" : "") + lines[i];
    return text;
}

// The shown text is the same lines in one piece.
TEST(DecodeLines, Table) {
    for (const DecodeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(flexalia::DecodeLines(c.bytes), c.lines);
        EXPECT_EQ(flexalia::DecodeShownText(c.bytes), JoinedByLf(c.lines));
    }
}

TEST(DecodeText, KeepsLineEndsAndRepairsBytes) {
    // Unlike the lines, this text keeps CR LF, CR and LF as they came; the lone C3 after the last
    // LF is an incomplete character and disappears.
    EXPECT_EQ(flexalia::DecodeText("a\r\nl\xE9g\xE8re\rb\n\xC3"), "a\r\nl?g?re\rb\n");
}

// A long file of valid text comes out unchanged, line for line, however it is split.
TEST(DecodeLines, LongValidTextIsUnchanged) {
    std::string bytes;
    Lines expected;
    for (int i = 0; i < 5000; ++i) {
        std::string line = "ligne " + std::to_string(i) + " " + kE + kTrema;
        // Lengths from 0 to 299 added characters move the line ends and the two-byte letters to
        // ever different offsets.
        line += std::string(static_cast<std::size_t>(i % 300), 'x');
        // A CR here is always followed by the "l" of the next line, never by an LF, so it cannot
        // merge into a CR LF. The last line, number 4999, ends in LF, which must not add an empty
        // line.
        bytes += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
        expected.push_back(line);
    }
    EXPECT_EQ(flexalia::DecodeLines(bytes), expected);
    EXPECT_EQ(flexalia::DecodeShownText(bytes), JoinedByLf(expected));
}

} // namespace
