// SPDX-License-Identifier: GPL-3.0-or-later
#include "inflection/endings.h"

namespace flexalia {

std::optional<TEnding> EndingFromTag(std::string_view tag) {
    for (TEnding ending : kEndings) {
        if (tag == EndingTag(ending)) {
            return ending;
        }
    }
    return std::nullopt;
}

} // namespace flexalia
