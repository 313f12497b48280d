// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/format.h"

#include <algorithm>
#include <cstdint>

#include "inflection/inflect.h"
#include "text/utf8.h"

namespace flexalia {

namespace {

// Only a blank or a tab ends a token; every other byte, a multi-byte character's included, belongs
// to one.
bool IsSeparator(char c) {
    return c == ' ' || c == '\t';
}

// Asked only for two codes written without a gap; codes standing apart are taken by MeantEntry
// without this test.
bool IsCode(char c) {
    for (char code :
         {kRegularCode, kExceptionCode, kRuleCode, kRuleCodeAlias, kInvariableCode, kColourCode}) {
        if (c == code) {
            return true;
        }
    }
    return false;
}

// Byte offsets into the line, End being one past the last byte, so End - Begin is a size in bytes
// and not in characters.
struct TToken {
    std::size_t Begin;
    std::size_t End;
};

std::vector<TToken> Tokens(std::string_view line) {
    std::vector<TToken> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsSeparator(line[at])) {
            ++at;
        }
        // Blanks at the end of the line lead here, so no empty token is ever stored.
        if (at == line.size()) {
            break;
        }
        const std::size_t begin = at;
        while (at < line.size() && !IsSeparator(line[at])) {
            ++at;
        }
        tokens.push_back({begin, at});
    }
    return tokens;
}

// The words are compared trimmed, so padding alone makes no difference; the codes must match
// exactly.
bool Same(const TAdjective& a, const TAdjective& b) {
    return TrimText(a.MS) == TrimText(b.MS) && a.FemCode == b.FemCode && a.PlurCode == b.PlurCode;
}

std::string_view ColumnsWhy() {
    // Built once and kept static, so the returned view stays valid after the call.
    static const std::string why = "the codes stand out of columns " + std::to_string(kFemColumn) +
                                   " and " + std::to_string(kPlurColumn);
    return why;
}

TLineFix Unreadable(std::string_view line, int number, std::string why) {
    return {TLineFix::TKind::Unreadable, number, std::string(line), {}, std::move(why), false};
}

} // namespace

// Compares what the reader gets from the line with what its tokens suggest. No value means the
// line stays as it is; an Unreadable result carries a reason but no new line, and only Rewritten
// offers one.
std::optional<TLineFix> FixLine(std::string_view line, int number) {
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    // The three bytes of the mark come before the #, so the test above does not see this line as a
    // comment.
    if (line.starts_with("\xEF\xBB\xBF#")) {
        // Only the author can tell whether the mark or the comment should go.
        return Unreadable(line, number,
                          "a byte-order mark stands before the #, so the program reads the line "
                          "as an entry");
    }
    std::string remark;
    const std::optional<TAdjective> meant = MeantEntry(line, &remark);
    const std::optional<TAdjective> read = ReadEntry(line);
    if (!meant) {
        // The reader gets an entry although the tokens show no codes, so there is nothing to set
        // it right against and it is left alone.
        if (read) {
            return std::nullopt;
        }
        return Unreadable(line, number,
                          "too short to reach column " + std::to_string(kPlurColumn) +
                              ", and no codes can be told in it");
    }
    if (read && Same(*read, *meant)) {
        return std::nullopt;
    }
    // The remark still has the blanks before it, so it follows the codes just as the author spaced
    // it.
    const std::string laidOut = EntryLine(*meant) + remark;
    // The new line is offered only if the reader gets the same word and codes back from it.
    const std::optional<TAdjective> reread = ReadEntry(laidOut);
    if (!reread || !Same(*reread, *meant)) {
        return Unreadable(line, number,
                          "the word is longer than the " + std::to_string(kWordColumns) +
                              " characters of its column");
    }

    TLineFix fix{TLineFix::TKind::Rewritten, number, std::string(line), laidOut, {}, false};
    const std::string_view field = line.substr(0, std::min<std::size_t>(line.size(), kWordColumns));
    const bool multiByte = std::any_of(
        field.begin(), field.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // Columns count from 1 and here mean bytes: column 1 is index 0. Past the end of the line the
    // result is '\0'.
    const auto at = [&](int column) {
        const auto index = static_cast<std::size_t>(column - 1);
        return index < line.size() ? line[index] : '\0';
    };
    // A word with one two-byte letter, padded to the right number of bytes, is one character
    // short, so its codes stand at the right byte but one column too far left.
    if (multiByte && at(kFemColumn) == meant->FemCode && at(kPlurColumn) == meant->PlurCode) {
        fix.BytePadded = true;
        fix.Why = "padded to " + std::to_string(kWordColumns) + " bytes instead of " +
                  std::to_string(kWordColumns) + " characters";
    } else if (line.substr(0, line.size() - remark.size()).find('\t') != std::string::npos) {
        fix.Why = "a tab stands where blanks belong";
    } else {
        fix.Why = std::string(ColumnsWhy());
    }
    return fix;
}

std::optional<TAdjective> ReadEntry(std::string_view line) {
    TAdjectives list;
    int32_t count = 0;
    int32_t irregCount = 0;
    ParseAdjectives(line, list, count, irregCount);
    // Exactly one entry must come out; a line that yields none gives no value.
    if (list.size() != 1) {
        return std::nullopt;
    }
    return list.front();
}

// Finds the codes by tokens, whatever their columns. The first fitting pair wins: "bleu clair x y"
// gives the word "bleu clair" and the codes x and y. Without a pair, `remark` is left untouched.
std::optional<TAdjective> MeantEntry(std::string_view line, std::string* remark) {
    const std::vector<TToken> tokens = Tokens(line);
    const auto chars = [&](const TToken& token) {
        return CharCount(line.substr(token.Begin, token.End - token.Begin));
    };
    // Starts at 1 because at least one token must remain for the word.
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        std::size_t codesEnd = 0;
        char fem = 0;
        char plur = 0;
        if (i + 1 < tokens.size() && chars(tokens[i]) == 1 && chars(tokens[i + 1]) == 1) {
            fem = line[tokens[i].Begin];
            plur = line[tokens[i + 1].Begin];
            codesEnd = tokens[i + 1].End;
        } else if (i + 1 == tokens.size() && tokens[i].End - tokens[i].Begin == 2 &&
                   IsCode(line[tokens[i].Begin]) && IsCode(line[tokens[i].Begin + 1])) {
            // Two codes written together, with nothing after them.
            fem = line[tokens[i].Begin];
            plur = line[tokens[i].Begin + 1];
            codesEnd = tokens[i].End;
        } else {
            continue;
        }
        if (remark != nullptr) {
            *remark = std::string(line.substr(codesEnd));
        }
        const std::size_t wordBegin = tokens.front().Begin;
        // Cut from the line in one piece, so blanks between the parts of a word stay as written.
        return TAdjective{std::string(line.substr(wordBegin, tokens[i - 1].End - wordBegin)), fem,
                          plur};
    }
    return std::nullopt;
}

// Passes each line on in order, its text and then its ending, so the pieces joined make the whole
// list. An unreadable line is written unchanged and still reported through `tell`, which may be
// empty.
void FormatList(std::string_view content, const std::function<void(std::string_view)>& write,
                const std::function<void(const TLineFix&)>& tell) {
    TAdjectives list;
    int32_t count = 0;
    int32_t irregCount = 0;
    // The reader's lines, so that a line ends here where it ends for the program; what follows
    // a Ctrl-Z is the end of the last line and stays as it is.
    ParseAdjectives(content, list, count, irregCount, [&](const TListLine& line) {
        const std::optional<TLineFix> fix = FixLine(line.Text, line.Number);
        const bool rewritten = fix && fix->Kind == TLineFix::TKind::Rewritten;
        // A rewritten line lives in `fix`, which ends with this call, so `write` must use or copy
        // the piece before it returns.
        write(rewritten ? std::string_view(fix->Line) : line.Text);
        write(line.End);
        if (fix && tell) {
            tell(*fix);
        }
    });
}

std::string FormattedList(std::string_view content,
                          const std::function<void(const TLineFix&)>& tell) {
    std::string formatted;
    // Only a first guess, since rewritten lines may be longer or shorter; the string grows if
    // needed.
    formatted.reserve(content.size());
    FormatList(
        content, [&](std::string_view piece) { formatted += piece; }, tell);
    return formatted;
}

} // namespace flexalia
