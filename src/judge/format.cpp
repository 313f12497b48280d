// SPDX-License-Identifier: GPL-3.0-or-later
#include "judge/format.h"

#include <algorithm>
#include <cstdint>

#include "inflection/inflect.h"
#include "judge/messages.h"
#include "text/utf8.h"

namespace flexalia {

namespace {

bool IsSeparator(char c) {
    return c == ' ' || c == '\t';
}

bool IsCode(char c) {
    for (char code :
         {kRegularCode, kExceptionCode, kRuleCode, kRuleCodeAlias, kInvariableCode, kColourCode}) {
        if (c == code) {
            return true;
        }
    }
    return false;
}

// The blank-separated pieces of a line, one after the other, without a list of them all: a line
// may be as long as a whole list.
class TTokens {
public:
    explicit TTokens(std::string_view line) : Line_(line) {}
    // The next piece, or an empty view at the end of the line.
    std::string_view Next() {
        while (At_ < Line_.size() && IsSeparator(Line_[At_])) {
            ++At_;
        }
        const std::size_t begin = At_;
        while (At_ < Line_.size() && !IsSeparator(Line_[At_])) {
            ++At_;
        }
        return Line_.substr(begin, At_ - begin);
    }

private:
    std::string_view Line_;
    std::size_t At_ = 0;
};

bool OneCharacter(std::string_view token) {
    return !token.empty() && CharSize(token, 0) == token.size();
}

// The entry an author meant by an entry line, as views into the line: the word, then the
// feminine and the plural code as single characters separated by blanks or tabs (or written
// together), then an optional remark.
struct TMeant {
    std::string_view Word;
    char Fem = 0;
    char Plur = 0;
    std::string_view Remark; // all that follows the codes
};

// Nullopt when the line holds no such pair of codes.
std::optional<TMeant> Meant(std::string_view line) {
    TTokens tokens(line);
    const std::string_view first = tokens.Next();
    if (first.empty()) {
        return std::nullopt;
    }
    const auto meant = [&](std::string_view last, std::string_view codes, char fem, char plur) {
        const std::size_t wordBegin = static_cast<std::size_t>(first.data() - line.data());
        const std::size_t wordEnd =
            static_cast<std::size_t>(last.data() - line.data()) + last.size();
        const std::size_t codesEnd =
            static_cast<std::size_t>(codes.data() - line.data()) + codes.size();
        return TMeant{line.substr(wordBegin, wordEnd - wordBegin), fem, plur,
                      line.substr(codesEnd)};
    };
    std::string_view previous = first;
    std::string_view current = tokens.Next();
    while (!current.empty()) {
        const std::string_view next = tokens.Next();
        if (!next.empty() && OneCharacter(current) && OneCharacter(next)) {
            return meant(previous, next, current.front(), next.front());
        }
        if (next.empty() && current.size() == 2 && IsCode(current[0]) && IsCode(current[1])) {
            // Two codes written together, with nothing after them.
            return meant(previous, current, current[0], current[1]);
        }
        previous = current;
        current = next;
    }
    return std::nullopt;
}

bool Same(const TAdjective& a, const TAdjective& b) {
    return TrimText(a.MS) == TrimText(b.MS) && a.FemCode == b.FemCode && a.PlurCode == b.PlurCode;
}

std::string_view ColumnsWhy() {
    static const std::string why =
        TrFill("the codes stand out of columns %1$s and %2$s",
               {std::to_string(kFemColumn), std::to_string(kPlurColumn)});
    return why;
}

// Made only for a line that gets it: most lines have nothing to be told.
std::string LongerWhy() {
    return TrFill("the word is longer than the %s characters of its column",
                  {std::to_string(kWordColumns)});
}

TLineFix Unreadable(int number, std::string why) {
    return {TLineFix::TKind::Unreadable, number, {}, std::move(why)};
}

} // namespace

std::optional<TLineFix> FixLine(std::string_view line, int number) {
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    if (line.starts_with(kByteOrderMark) && line.substr(kByteOrderMark.size()).starts_with('#')) {
        // Only the author can tell whether the mark or the comment should go.
        return Unreadable(number, Tr("a byte-order mark stands before the #, so the program "
                                     "reads the line as an entry"));
    }
    const std::optional<TMeant> meant = Meant(line);
    const std::optional<TAdjective> read = ReadEntry(line);
    if (!meant) {
        if (read) {
            return std::nullopt;
        }
        return Unreadable(number,
                          TrFill("too short to reach column %s, and no codes can be told in it",
                                 {std::to_string(kPlurColumn)}));
    }
    // Told before anything as long as the line is made, since a line may be as long as a list:
    // the codes can follow such a word only beyond their columns.
    if (CharCount(meant->Word) > kWordColumns) {
        return Unreadable(number, LongerWhy());
    }
    const TAdjective entry{std::string(meant->Word), meant->Fem, meant->Plur};
    if (read && Same(*read, entry)) {
        return std::nullopt;
    }
    std::string laidOut = EntryLine(entry);
    laidOut += meant->Remark;
    const std::optional<TAdjective> reread = ReadEntry(laidOut);
    if (!reread || !Same(*reread, entry)) {
        return Unreadable(number, LongerWhy());
    }

    TLineFix fix{TLineFix::TKind::Rewritten, number, std::move(laidOut), {}};
    const std::string_view field = line.substr(0, std::min<std::size_t>(line.size(), kWordColumns));
    const bool multiByte = std::any_of(
        field.begin(), field.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const auto at = [&](int column) {
        const auto index = static_cast<std::size_t>(column - 1);
        return index < line.size() ? line[index] : '\0';
    };
    if (multiByte && at(kFemColumn) == entry.FemCode && at(kPlurColumn) == entry.PlurCode) {
        fix.Why = TrFill("padded to %1$s bytes instead of %1$s characters",
                         {std::to_string(kWordColumns)});
    } else if (line.substr(0, line.size() - meant->Remark.size()).find('\t') != std::string::npos) {
        fix.Why = Tr("a tab stands where blanks belong");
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
    if (list.size() != 1) {
        return std::nullopt;
    }
    return list.front();
}

void FormatList(std::string_view content, const std::function<void(std::string_view)>& write,
                const std::function<void(const TLineFix&)>& tell) {
    // The reader's lines, so that a line ends here where it ends for the program; what follows
    // a Ctrl-Z is the end of the last line and stays as it is. A byte-order mark before the
    // list, which the reader leaves out, is left out here too.
    const bool marked = content.starts_with(kByteOrderMark);
    const std::string markLeftOut = marked ? Tr("the byte-order mark before it is left out") : "";
    bool toldMark = false;
    VisitListLines(content, [&](const TListLine& line) {
        const std::optional<TLineFix> fix = FixLine(line.Text, line.Number);
        const bool rewritten = fix && fix->Kind == TLineFix::TKind::Rewritten;
        const std::string_view laidOut = rewritten ? std::string_view(fix->Line) : line.Text;
        write(laidOut);
        write(line.End);
        if (marked && line.Number == 1 && tell) {
            toldMark = true;
            tell({TLineFix::TKind::Rewritten, 1, std::string(laidOut), markLeftOut});
        }
        if (fix && tell) {
            tell(*fix);
        }
    });
    // A list of nothing but the mark.
    if (marked && !toldMark && tell) {
        tell({TLineFix::TKind::Rewritten, 1, {}, markLeftOut});
    }
}

std::string FixMessage(const TLineFix& fix) {
    if (fix.Kind == TLineFix::TKind::Rewritten) {
        return TrFill("line %1$s: %2$s; laid out", {std::to_string(fix.Number), fix.Why});
    }
    return TrFill("line %1$s left as it is: %2$s", {std::to_string(fix.Number), fix.Why});
}

std::string FormattedList(std::string_view content,
                          const std::function<void(const TLineFix&)>& tell) {
    std::string formatted;
    formatted.reserve(content.size());
    FormatList(
        content, [&](std::string_view piece) { formatted += piece; }, tell);
    return formatted;
}

} // namespace flexalia
