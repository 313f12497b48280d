// SPDX-License-Identifier: GPL-3.0-or-later
// The code letters of the list and InflectAdjective, which derives the three forms of an entry.
#pragma once

#include <string>

#include "data/adjectives.h"
#include "inflection/rules.h"

namespace flexalia {

// The code letters of the list's two code columns, compared exactly (upper case).
inline constexpr char kRegularCode = '-';    // FS: add "e" unless it ends in "e"; MP: add "s"
inline constexpr char kExceptionCode = 'E';  // FS: taken whole from FemExceptions
inline constexpr char kRuleCode = 'R';       // FS or MP: by the ending rules
inline constexpr char kRuleCodeAlias = 'L';  // the same rules as kRuleCode
inline constexpr char kInvariableCode = 'I'; // FS: all three forms are the word itself
inline constexpr char kColourCode = 'N';     // FS: like kInvariableCode, but VariableColours agree

// The three forms the learner has to type for one entry. A form that no rule gives is empty.
struct TForms {
    std::string FS; // feminine singular
    std::string MP; // masculine plural
    std::string FP; // feminine plural
    bool operator==(const TForms&) const = default;
};

// The rule that gave each form.
struct TRules {
    TRule FS = TRule::NoRule;
    TRule MP = TRule::NoRule;
    TRule FP = TRule::NoRule;
};

struct TInflection {
    TForms Forms;
    TRules Rules;
};

// Derives FS, MP and FP from the entry's masculine singular and its two codes, through the
// invariable codes, the feminine rules, the plural rules and the feminine plural, in that
// order, and names the rule behind each. Reads nothing but its argument and the constant word
// tables.
TInflection InflectWithRules(const TAdjective& entry);

// The forms alone.
TForms InflectAdjective(const TAdjective& entry);

} // namespace flexalia
