// SPDX-License-Identifier: GPL-3.0-or-later
// The list format as it reads, written another way on the text routines, to hold the reader
// to: a byte-order mark at the start left out; lines split at CR LF, LF and CR up to a Ctrl-Z;
// empty lines, comments and lines shorter than 23 characters passed over; the word the trim of
// characters 1 to 20, the codes the first bytes of characters 21 and 23.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/adjectives.h"
#include "text/utf8.h"

namespace flexalia::model {

struct TModelList {
    TAdjectives entries;
    int32_t irregular = 0;
};

inline TModelList ReadList(std::string_view content) {
    if (content.substr(0, 3) == "\xEF\xBB\xBF")
        content.remove_prefix(3);
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < content.size() && content[i] != '\x1A'; ++i) {
        if (content[i] == '\r' || content[i] == '\n') {
            if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += content[i];
        }
    }
    TModelList model;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == '#' || CharCount(line) < 23)
            continue;
        TAdjective& entry = model.entries.emplace_back();
        entry.MS = TrimText(CharCopy(line, 1, 20));
        entry.FemCode = CharCopy(line, 21, 1)[0];
        entry.PlurCode = CharCopy(line, 23, 1)[0];
        model.irregular += IsRegular(entry) ? 0 : 1;
    }
    return model;
}

} // namespace flexalia::model
