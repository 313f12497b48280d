// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/decode.h"

#include <cstddef>

#include "text/utf8.h"

namespace flexalia {

namespace {

// Calls `take` with each line of a decoded text, without its line end.
template <typename TTake> void ForEachLine(std::string_view text, TTake take) {
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c != '\r' && c != '\n') {
            ++pos;
            continue;
        }
        take(text.substr(start, pos - start));
        pos += (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
        start = pos;
    }
    if (start < text.size())
        take(text.substr(start));
}

} // namespace

std::string DecodeText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const TWellFormed c = WellFormedAt(bytes, pos);
        if (c.CutShort)
            break; // only the end of the input can cut a character short
        if (c.Size == 0) {
            text.push_back('?');
            ++pos;
            continue;
        }
        text.append(bytes.substr(pos, c.Size));
        pos += c.Size;
    }
    return text;
}

std::vector<std::string> DecodeLines(std::string_view bytes) {
    std::vector<std::string> lines;
    ForEachLine(DecodeText(bytes), [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string DecodeShownText(std::string_view bytes) {
    const std::string text = DecodeText(bytes);
    std::string shown;
    shown.reserve(text.size());
    bool first = true;
    ForEachLine(text, [&](std::string_view line) {
        if (!first)
            shown.push_back('\n');
        first = false;
        shown.append(line);
    });
    return shown;
}

} // namespace flexalia
