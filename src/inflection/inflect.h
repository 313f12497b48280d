// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "data/adjectives.h"

namespace flexalia {

// The three forms the learner has to type for one entry. A form that no rule gives is empty.
struct TForms {
    std::string FS; // feminine singular
    std::string MP; // masculine plural
    std::string FP; // feminine plural
};

// Derives FS, MP and FP from the entry's masculine singular and its two codes, through the
// invariable codes, the feminine rules, the plural rules and the feminine plural, in that
// order. Reads nothing but its argument and the constant word tables.
TForms InflectAdjective(TAdjective entry);

} // namespace flexalia
