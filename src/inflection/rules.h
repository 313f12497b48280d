// SPDX-License-Identifier: GPL-3.0-or-later
// The agreement rules by name: which rule gave a form, its sentence for the learner and the
// section of the grammar help that teaches it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace flexalia {

// Every way InflectAdjective can reach a form, one value per branch of its cascade.
enum class TRule : uint8_t {
    // Invariable codes.
    Invariable,       // code "I": the word itself, in all three forms
    InvariableColour, // code "N": a noun naming a colour stays as it is
    ColourFeminine,   // code "N", rose/fauve/mauve: agree; already end in "e"
    ColourPlural,     // code "N", rose/fauve/mauve: agree; "s"
    // Feminine singular.
    FemRegular,   // code "-": add "e"
    FemEndsInE,   // code "-": already ends in "e"
    FemException, // code "E": the irregular feminines
    FemX,         // -x -> -se
    FemF,         // -f -> -ve
    FemEau,       // -eau -> -elle
    FemOu,        // -ou -> -olle
    FemEr,        // -er -> -ère
    FemG,         // -g -> -gue
    FemTrice,     // -teur -> -trice (table)
    FemTeuse,     // -teur -> -teuse
    FemEure,      // -eur -> -eure (table)
    FemEresse,    // -eur -> -eresse (table)
    FemEuse,      // -eur -> -euse
    FemChe,       // -c -> -che (table)
    FemQue,       // -c -> -que
    FemDoubled,   // -el, -il, -ul, -en, -on: final consonant doubled
    FemSse,       // -s -> -sse (table)
    FemSe,        // -s -> -se
    FemOtte,      // -ot -> -otte (table)
    FemOte,       // -ot -> -ote
    FemEte,       // -et -> -ète (table)
    FemEtte,      // -et -> -ette
    FemTrema,     // -u -> -uë (table)
    FemUe,        // -u -> -ue
    // Masculine plural.
    PlurRegular, // code "-": add "s"
    PlurS,       // -s: unchanged
    PlurX,       // -x: unchanged
    PlurEau,     // -eau -> -eaux
    PlurAls,     // -al -> -als (table)
    PlurAux,     // -al -> -aux
    // Feminine plural.
    FemPlural, // the feminine singular and "s"
    // The entry's codes do not fit its word: the form is empty, or FP is "s" alone.
    NoRule,
};

struct TRuleInfo {
    TRule Rule;
    std::string_view Name;     // a stable identifier: "fem.f", "plur.aux"
    std::string_view Sentence; // French, for the learner: what the rule says
    std::string_view Section;  // the section of help1.txt ("1.2", "3"); empty for NoRule
};

// Every rule, in the order of TRule.
std::span<const TRuleInfo> Rules();
const TRuleInfo& RuleInfo(TRule rule);

// The rule applied to the word, for the learner:
// « actif → active : les adjectifs en -f font leur féminin en -ve ».
std::string RuleSentence(TRule rule, std::string_view ms, std::string_view form);

} // namespace flexalia
