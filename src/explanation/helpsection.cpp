// SPDX-License-Identifier: GPL-3.0-or-later
#include "explanation/helpsection.h"

namespace flexalia {

std::optional<std::size_t> HelpSectionLine(const std::vector<std::string>& lines,
                                           std::string_view section) {
    if (section.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (!line.starts_with(section))
            continue;
        const std::string_view rest = line.substr(section.size());
        if (rest.starts_with(' ') || rest.starts_with(". "))
            return i;
    }
    return std::nullopt;
}

} // namespace flexalia
