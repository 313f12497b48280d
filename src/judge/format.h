// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Laying out a list's entries in their columns. A line is rewritten only where the reader
// would take it otherwise than its author plainly meant (tabs, padding counted in bytes, one
// blank too few or too many); comments, empty lines, sound entries, the order, the line ends
// and anything after a Ctrl-Z stay byte for byte.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/adjectives.h"

namespace flexalia {

struct TLineFix {
    enum class TKind {
        Rewritten,  // Line holds the line as laid out
        Unreadable, // the reader skips or misreads it and no layout can be told; Why says why
    };
    TKind Kind = TKind::Rewritten;
    int Number = 0;   // from 1, as an editor counts: CR LF, LF and CR each end a line
    std::string Line; // the line laid out (Rewritten only)
    std::string Why;  // what was wrong with it
};

// The entry the program's reader makes of one line, or nullopt when it skips the line.
std::optional<TAdjective> ReadEntry(std::string_view line);

// What is wrong with one line and how it is laid out; nullopt when the line stays as it is
// (a comment, an empty line, an entry that reads as meant, or a line that tells no codes but
// which the reader reads all the same).
std::optional<TLineFix> FixLine(std::string_view line, int number);

// What format says of a line it laid out or left as it is: "line 4: ...; laid out".
std::string FixMessage(const TLineFix& fix);

// The whole list, laid out, handed to `write` piece by piece as it comes, and each line laid out
// or left unreadable told to `tell`, so that a long list piles up neither (a short line laid
// out grows to the codes' column, a few times its size).
void FormatList(std::string_view content, const std::function<void(std::string_view)>& write,
                const std::function<void(const TLineFix&)>& tell = {});

// The same, gathered into one text.
std::string FormattedList(std::string_view content,
                          const std::function<void(const TLineFix&)>& tell = {});

} // namespace flexalia
