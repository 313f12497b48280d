// SPDX-License-Identifier: GPL-3.0-or-later
// The sections of the grammar help, found by their number.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flexalia {

// The index of the line that opens section `section` ("1.2", "3") in the lines of a help
// text: the first line that starts with the number followed by a blank ("1.2 Les ...") or by
// a full stop and a blank ("3. LE ..."). None for an empty number or one the text lacks.
std::optional<std::size_t> HelpSectionLine(const std::vector<std::string>& lines,
                                           std::string_view section);

} // namespace flexalia
