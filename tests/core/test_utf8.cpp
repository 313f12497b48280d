// SPDX-License-Identifier: GPL-3.0-or-later
#include <climits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text/utf8.h"
#include "textmodel.h"

namespace flexalia {
namespace {

using namespace std::string_literals;

using model::U8;

// Splits `text` into characters with CharSize alone.
std::vector<std::string> Split(const std::string& text) {
    // The pieces are cut at the sizes CharSize reports, so joined together they give back the
    // whole text as long as no size is refused.
    std::vector<std::string> parts;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t size = CharSize(text, pos);
        // A size of 0 would leave pos where it is and loop forever, and substr would quietly
        // shorten a size that runs past the end. Both are reported here, and the break returns the
        // pieces found so far, so the caller's comparison can still run.
        if (size == 0 || size > 4 || pos + size > text.size()) {
            ADD_FAILURE() << "CharSize " << size << " at byte " << pos;
            break;
        }
        parts.push_back(text.substr(pos, size));
        pos += size;
    }
    return parts;
}

// Only the shape of a sequence counts here, not whether it is valid: a lead with all its
// continuation bytes is one character, even when overlong or a surrogate. When one is missing, the
// lead stands alone and splitting resumes at the very next byte, so E2 82 gives two characters and
// C3 C3 A9 gives C3, then C3 A9.
TEST(Utf8, CharactersFollowTheLeadByteAndItsContinuationBytes) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> chars;
    };
    // Texts holding a NUL need the s suffix, since a plain literal would end at the NUL when
    // turned into a string. Literals are broken before a letter such as "a" because a hex escape
    // takes every hex digit that follows it.
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"ascii", "beau", {"b", "e", "a", "u"}},
        {"accents", "été", {"é", "t", "é"}},
        {"three bytes", "a€", {"a", "€"}},
        {"four bytes", "𝄞x", {"𝄞", "x"}},
        {"nul byte inside", "a\0b"s, {"a", "\0"s, "b"}},
        {"lead at the very end", "a\xC3", {"a", "\xC3"}},
        {"lead followed by ascii",
         "\xC3"
         "a",
         {"\xC3", "a"}},
        {"three-byte lead with one continuation", "\xE2\x82", {"\xE2", "\x82"}},
        {"three-byte lead cut by ascii",
         "\xE2\x82"
         "a",
         {"\xE2", "\x82", "a"}},
        {"four-byte lead with two continuations", "\xF0\x9D\x84", {"\xF0", "\x9D", "\x84"}},
        {"stray continuation bytes", "\x80\xBF", {"\x80", "\xBF"}},
        {"overlong form still one character", "\xC0\x80", {"\xC0\x80"}},
        {"surrogate still one character", "\xED\xA0\x80", {"\xED\xA0\x80"}},
        {"lead 0xF7 takes three", "\xF7\xBF\xBF\xBF", {"\xF7\xBF\xBF\xBF"}},
        {"0xF8 and above stand alone", "\xF8\x80\xFF", {"\xF8", "\x80", "\xFF"}},
        {"lead followed by a lead", "\xC3\xC3\xA9", {"\xC3", "\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Split(c.text), c.chars);
        // CharCount is checked against the same list, so counting and splitting must agree on
        // broken sequences too.
        EXPECT_EQ(CharCount(c.text), static_cast<int>(c.chars.size()));
    }
}

TEST(Utf8, CharSizeNeverLooksPastTheView) {
    // The bytes after the view would complete the character; they must not be seen.
    const std::string backing = "x\xE2\x82\xAC";
    // The view holds x, E2 and 82 while AC lies just behind it in memory. Within the view E2 lacks
    // a byte, so E2 and 82 count as one character each and the total is 3; over the full string
    // the same position gives 3 bytes.
    const std::string_view cut(backing.data(), 3);
    EXPECT_EQ(CharSize(cut, 1), 1u);
    EXPECT_EQ(CharSize(cut, 2), 1u);
    EXPECT_EQ(CharCount(cut), 3);
    EXPECT_EQ(CharSize(backing, 1), 3u);
}

// Stricter than CharSize: ED A0 80 is one character there but has size 0 here. The limits come in
// pairs on either side of a boundary, for example F4 8F BF BF, which decodes to 0x10FFFF, and F4
// 90 80 80, which would be 0x110000 and is refused.
TEST(Utf8, WellFormedAtFollowsTheTableOfWellFormedSequences) {
    struct Case {
        const char* name;
        std::string text;
        // 0 means that no well-formed character starts here. The size has to tell this apart from
        // a real NUL, because both have code point 0.
        std::size_t size;
        char32_t codePoint;
        // True only when the text ends inside a sequence that more bytes could still make valid.
        // E2 82 qualifies; ED A0 and F0 80 do not, since their second byte already rules out every
        // valid ending.
        bool cutShort;
    };
    const std::vector<Case> cases = {
        {"nul", "\0"s, 1, 0, false},
        {"highest ascii", "\x7F", 1, 0x7F, false},
        {"lowest of two bytes", "\xC2\x80", 2, 0x80, false},
        {"e acute", "\xC3\xA9", 2, 0xE9, false},
        {"highest of two bytes", "\xDF\xBF", 2, 0x7FF, false},
        {"lowest of three bytes", "\xE0\xA0\x80", 3, 0x800, false},
        {"below the surrogates", "\xED\x9F\xBF", 3, 0xD7FF, false},
        {"above the surrogates", "\xEE\x80\x80", 3, 0xE000, false},
        {"byte-order mark", "\xEF\xBB\xBFx", 3, 0xFEFF, false},
        {"lowest of four bytes", "\xF0\x90\x80\x80", 4, 0x10000, false},
        {"highest code point", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF, false},
        {"overlong two bytes", "\xC1\xBF", 0, 0, false},
        {"overlong three bytes", "\xE0\x9F\xBF", 0, 0, false},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0, 0, false},
        {"surrogate", "\xED\xA0\x80", 0, 0, false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0, 0, false},
        {"lead that never starts one", "\xF5\x80\x80\x80", 0, 0, false},
        {"stray continuation", "\x80", 0, 0, false},
        {"continuation missing before ascii", "\xE2\x82x", 0, 0, false},
        {"two-byte start at the end", "\xC3", 0, 0, true},
        {"three-byte start at the end", "\xE2\x82", 0, 0, true},
        {"four-byte start at the end", "\xF0\x9F\x98", 0, 0, true},
        {"surrogate start at the end", "\xED\xA0", 0, 0, false},
        {"overlong start at the end", "\xF0\x80", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TWellFormed found = WellFormedAt(c.text, 0);
        EXPECT_EQ(found.Size, c.size);
        EXPECT_EQ(found.CodePoint, c.codePoint);
        EXPECT_EQ(found.CutShort, c.cutShort);
    }
    // The bytes after the view would complete the character; they must not be seen.
    const std::string backing = "\xE2\x82\xAC";
    EXPECT_TRUE(WellFormedAt(std::string_view(backing.data(), 2), 0).CutShort);
}

// A whole text is valid when each of its characters is; one bad sequence anywhere spoils it.
TEST(Utf8, IsWellFormedTakesTheWholeText) {
    for (const std::string& text : {""s, "abc"s, "ma liste (été)"s, "\0"s, "\xF0\x9F\x98\x80"s}) {
        EXPECT_TRUE(IsWellFormed(text)) << text;
    }
    // The fault sits at the end, the start or the middle of the text, so a check that stopped
    // early or looked only at the first character would let one of these through.
    for (const std::string& text : {"liste\xC0\x80"s, "\xE0\x80\x80"s,
                                    "a\xED\xA0\x80"
                                    "b"s,
                                    "\xE9"
                                    "t\xE9"s,
                                    "fin\xC3"s}) {
        EXPECT_FALSE(IsWellFormed(text)) << text;
    }
}

// Positions count characters from 1, not bytes: in "a€𝄞b", start 2 and count 2 give the 3-byte and
// the 4-byte character. A start below 1 gives nothing rather than a shortened range, so 0 with
// count 3 is empty and not "ab". A count past the end stops at the last character.
TEST(Utf8, CharCopyTakesCharactersAndClampsTheRange) {
    struct Case {
        std::string text;
        int start;
        int count;
        std::string expected;
    };
    // The INT_MAX and INT_MIN rows guard the range arithmetic: 1 + INT_MAX does not fit in an int,
    // yet the whole text must come back.
    const std::vector<Case> cases = {
        {"abcdef", 1, 3, "abc"},
        {"abcdef", 2, 2, "bc"},
        {"abcdef", 6, 1, "f"},
        {"abcdef", 5, 10, "ef"},
        {"abcdef", 1, INT_MAX, "abcdef"},
        {"abcdef", 7, 1, ""},
        {"abcdef", INT_MAX, 1, ""},
        {"abcdef", 0, 3, ""},
        {"abcdef", -1, 3, ""},
        {"abcdef", INT_MIN, 3, ""},
        {"abcdef", 1, 0, ""},
        {"abcdef", 1, -1, ""},
        {"abcdef", 2, INT_MIN, ""},
        {"", 1, 1, ""},
        {"été", 2, 1, "t"},
        {"été", 3, 1, "é"},
        {"été", 1, 2, "ét"},
        {"a€𝄞b", 2, 2, "€𝄞"},
        {"a€𝄞b", 4, 1, "b"},
        {"a€𝄞b", 5, 1, ""},
        {"\xE2\x82"
         "a",
         2, 1, "\x82"},
        {"\xE2\x82"
         "a",
         1, 2, "\xE2\x82"},
        {"a\0b"s, 2, 2, "\0b"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" " << c.start << ' ' << c.count);
        EXPECT_EQ(CharCopy(c.text, c.start, c.count), c.expected);
    }
}

TEST(Utf8, TrimRemovesEveryMemberOfTheTrimSetAtBothEnds) {
    const std::vector<char32_t> members = {0x00,   0x01,   0x09,   0x0A,   0x0D,  0x1F,
                                           0x20,   0x7F,   0x80,   0x85,   0x9F,  0xA0,
                                           0x2007, 0x200E, 0x200F, 0x2026, 0xFEFF};
    for (const char32_t cp : members) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(cp));
        // Members from U+0080 up become several bytes, such as E2 80 A6 for U+2026, so trimming at
        // the end has to recognise a whole character and not just its last byte.
        const std::string m = U8(cp);
        EXPECT_EQ(TrimText(m + "mot" + m), "mot");
        EXPECT_EQ(TrimText(m + m + "mot"), "mot");
        EXPECT_EQ(TrimText("mot" + m + m), "mot");
        EXPECT_EQ(TrimText(m), "");
        EXPECT_EQ(TrimText("m" + m + "t"), "m" + m + "t");
    }
}

// These are all well-formed when encoded, so they stay because they are not in the set and not
// because their bytes are broken.
TEST(Utf8, TrimKeepsCharactersOutsideTheSet) {
    // The other spaces and the neighbours of every member stay where they are.
    const std::vector<char32_t> others = {0x202F, 0x2002, 0x3000, 0x200B, 0x21,   0xA1,
                                          0xAD,   0x2006, 0x2008, 0x200D, 0x2010, 0x2025,
                                          0x2027, 0x2028, 0xFEFE, 0xFFFE, 0x1D11E};
    for (const char32_t cp : others) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(cp));
        const std::string o = U8(cp);
        // The outer spaces must go while the character next to them stays, which shows that
        // trimming ran and stopped at the right place.
        EXPECT_EQ(TrimText(" " + o + "mot" + o + " "), o + "mot" + o);
        EXPECT_EQ(TrimText(o), o);
    }
}

// Several rows would decode to a member if the shortest form were not required: C0 A0 gives 0x20,
// E0 82 A0 gives 0xA0 and F0 82 80 A6 gives 0x2026. A bare 85 is likewise not U+0085, which is
// written C2 85. Blanks outside such bytes are still removed, those behind them are kept.
TEST(Utf8, TrimStopsAtBytesThatAreNotAWellFormedCharacter) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"overlong blank", " \xC0\xA0 mot \xC0\xA0 ", "\xC0\xA0 mot \xC0\xA0"},
        {"overlong nul", "\xC0\x80mot", "\xC0\x80mot"},
        {"overlong ellipsis in four bytes", "mot\xF0\x82\x80\xA6", "mot\xF0\x82\x80\xA6"},
        {"overlong no-break space in three bytes", "\xE0\x82\xA0mot", "\xE0\x82\xA0mot"},
        {"truncated no-break space", " \xC2", "\xC2"},
        {"truncated lead before blanks", "mot\xC2  ", "mot\xC2"},
        {"truncated ellipsis", "\xE2\x80 mot", "\xE2\x80 mot"},
        {"stray continuation (not the C1 control)", "\x85mot\x85", "\x85mot\x85"},
        {"surrogate", "\xED\xA0\x80 ", "\xED\xA0\x80"},
        {"past U+10FFFF", " \xF7\xBF\xBF\xBF", "\xF7\xBF\xBF\xBF"},
        {"lone 0xFF", "\xFF ", "\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrimText(c.text), c.expected);
    }
}

// Covers texts that vanish entirely, where the two ends meet, and runs of blanks or a NUL between
// letters, which are kept as they are.
TEST(Utf8, TrimLeavesTheInsideAlone) {
    EXPECT_EQ(TrimText(""), "");
    EXPECT_EQ(TrimText("     "), "");
    EXPECT_EQ(TrimText(" \t\r\n\xC2\xA0\xE2\x80\xA6\xEF\xBB\xBF"), "");
    EXPECT_EQ(TrimText("beau"), "beau");
    EXPECT_EQ(TrimText("  bien  né  "), "bien  né");
    EXPECT_EQ(TrimText("\0a\0b\0"s), "a\0b"s);
    EXPECT_EQ(TrimText("\tvieux\t"), "vieux");
    EXPECT_EQ(TrimText("é "), "é");
}

TEST(Utf8, AgreesWithAPlainModelOnMixedBytes) {
    // Bytes that make every kind of sequence: blanks and controls, letters, leads of each
    // length, continuation bytes that complete the trim-set members, and bytes never valid.
    const std::string alphabet = " a\t\x7F\x80\x85\xA0\xAF\xA6\xA9\xBB\xBF\xC0\xC2\xC3\xE2"
                                 "\xEF\xED\xF0\xF4\xF7\xF8\xFF\x9D\x8F";
    // The fixed seed and the direct use of the generator's output, without a library distribution,
    // give the same texts on every run and platform. Changing the order of the draws changes every
    // later case.
    std::mt19937 random(2024);
    for (int round = 0; round < 100000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        // Printed with escapes, because most of these texts are not readable as they stand.
        SCOPED_TRACE(testing::PrintToString(text));

        // The model's Split works from the lead bytes itself; the Split above relies on CharSize
        // and would be no independent check.
        const std::vector<std::string> chars = model::Split(text);
        ASSERT_EQ(CharCount(text), static_cast<int>(chars.size()));
        // Start and count each run from -1 to 12 and the text has at most 11 bytes, so ranges
        // before, across and past the ends all occur. They must stay small, because the model adds
        // the two as plain ints.
        const int start = static_cast<int>(random() % 14) - 1;
        const int count = static_cast<int>(random() % 14) - 1;
        ASSERT_EQ(CharCopy(text, start, count), model::Copy(text, start, count))
            << start << ' ' << count;

        // ASSERT is used throughout the loop so that the first mismatch ends the test instead of
        // repeating over the remaining rounds.
        ASSERT_EQ(TrimText(text), model::Trim(text));
    }
}

} // namespace
} // namespace flexalia
