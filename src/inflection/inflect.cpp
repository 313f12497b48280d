// SPDX-License-Identifier: GPL-3.0-or-later
#include "inflection/inflect.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "inflection/wordtables.h"

// Endings are matched and cut as bytes, not as decoded characters. Every ending below and the
// final "e" of the regular feminine are plain ASCII, and an ASCII byte is always a character of
// its own: it is never a continuation byte, and a lead byte followed by it lacks its
// continuation and so counts as a one-byte character too. So "the last k characters equal the
// ending" is exactly "the last k bytes equal it", dropping those k bytes drops k characters,
// and the final character that the feminine doubles (after -el, -il, -ul, -en, -on, and for
// the listed words in -s and -ot) is always the ASCII letter that just matched. That keeps a
// call free of any decoding, broken UTF-8 in the word included.

namespace flexalia {
namespace {

template <std::size_t N>
bool InTable(const std::array<std::string_view, N>& table, std::string_view word) {
    return std::find(table.begin(), table.end(), word) != table.end();
}

// Sized at compile time so that each row's test is one short fixed-length compare.
template <std::size_t N> bool EndsWith(std::string_view word, const char (&ending)[N]) {
    constexpr std::size_t k = N - 1;
    return word.size() >= k && std::memcmp(word.data() + word.size() - k, ending, k) == 0;
}

// The word without its last k characters; only called once an ending of k characters matched.
std::string_view Less(std::string_view word, std::size_t k) {
    return word.substr(0, word.size() - k);
}

std::string Concat(std::string_view a, std::string_view b) {
    std::string out;
    out.reserve(a.size() + b.size());
    out.append(a);
    out.append(b);
    return out;
}

// A form and the rule that gave it.
struct TDerived {
    std::string Form;
    TRule Rule = TRule::NoRule;
};

// The feminine ending rules: the first row whose ending the word has decides.
TDerived FeminineByEnding(std::string_view ms) {
    if (EndsWith(ms, "x"))
        return {Concat(Less(ms, 1), "se"), TRule::FemX};
    if (EndsWith(ms, "f"))
        return {Concat(Less(ms, 1), "ve"), TRule::FemF};
    if (EndsWith(ms, "eau"))
        return {Concat(Less(ms, 3), "elle"), TRule::FemEau};
    if (EndsWith(ms, "ou"))
        return {Concat(Less(ms, 2), "olle"), TRule::FemOu};
    if (EndsWith(ms, "er"))
        return {Concat(Less(ms, 2), "ère"), TRule::FemEr};
    if (EndsWith(ms, "g"))
        return {Concat(Less(ms, 1), "gue"), TRule::FemG};
    if (EndsWith(ms, "teur")) {
        if (InTable(TriceWords, ms))
            return {Concat(Less(ms, 4), "trice"), TRule::FemTrice};
        return {Concat(Less(ms, 4), "teuse"), TRule::FemTeuse};
    }
    if (EndsWith(ms, "eur")) {
        if (InTable(EureWords, ms))
            return {Concat(ms, "e"), TRule::FemEure};
        if (InTable(EresseWords, ms))
            return {Concat(Less(ms, 3), "eresse"), TRule::FemEresse};
        return {Concat(Less(ms, 3), "euse"), TRule::FemEuse};
    }
    if (EndsWith(ms, "c")) {
        if (InTable(CheWords, ms))
            return {Concat(Less(ms, 1), "che"), TRule::FemChe};
        return {Concat(Less(ms, 1), "que"), TRule::FemQue};
    }
    if (EndsWith(ms, "el") || EndsWith(ms, "il") || EndsWith(ms, "ul") || EndsWith(ms, "en") ||
        EndsWith(ms, "on")) {
        const char last[] = {ms.back(), 'e', '\0'};
        return {Concat(ms, last), TRule::FemDoubled};
    }
    if (EndsWith(ms, "s") || EndsWith(ms, "ot")) {
        const bool s = EndsWith(ms, "s");
        if (InTable(DoubledFinalWords, ms)) {
            const char last[] = {ms.back(), 'e', '\0'};
            return {Concat(ms, last), s ? TRule::FemSse : TRule::FemOtte};
        }
        return {Concat(ms, "e"), s ? TRule::FemSe : TRule::FemOte};
    }
    if (EndsWith(ms, "et")) {
        if (InTable(EteWords, ms))
            return {Concat(Less(ms, 2), "ète"), TRule::FemEte};
        return {Concat(ms, "te"), TRule::FemEtte};
    }
    if (EndsWith(ms, "u")) {
        if (InTable(TremaWords, ms))
            return {Concat(ms, "ë"), TRule::FemTrema};
        return {Concat(ms, "e"), TRule::FemUe};
    }
    return {};
}

TDerived Feminine(std::string_view ms, char femCode) {
    switch (femCode) {
    case kRegularCode:
        if (EndsWith(ms, "e"))
            return {std::string(ms), TRule::FemEndsInE};
        return {Concat(ms, "e"), TRule::FemRegular};
    case kExceptionCode:
        for (const TFemException& pair : FemExceptions)
            if (pair.MS == ms)
                return {std::string(pair.FS), TRule::FemException};
        return {};
    case kRuleCode:
    case kRuleCodeAlias:
        return FeminineByEnding(ms);
    default:
        return {};
    }
}

TDerived PluralByEnding(std::string_view ms) {
    if (EndsWith(ms, "s"))
        return {std::string(ms), TRule::PlurS};
    if (EndsWith(ms, "x"))
        return {std::string(ms), TRule::PlurX};
    if (EndsWith(ms, "eau"))
        return {Concat(ms, "x"), TRule::PlurEau};
    if (EndsWith(ms, "al")) {
        if (InTable(AlsWords, ms))
            return {Concat(ms, "s"), TRule::PlurAls};
        return {Concat(Less(ms, 2), "aux"), TRule::PlurAux};
    }
    return {};
}

TDerived Plural(std::string_view ms, char plurCode) {
    switch (plurCode) {
    case kRegularCode:
        return {Concat(ms, "s"), TRule::PlurRegular};
    case kRuleCode:
    case kRuleCodeAlias:
        return PluralByEnding(ms);
    default:
        return {};
    }
}

} // namespace

TInflection InflectWithRules(const TAdjective& entry) {
    TInflection result;
    TForms& forms = result.Forms;
    TRules& rules = result.Rules;
    // The colour exception changes the codes for this derivation only; the entry keeps its own.
    char femCode = entry.FemCode;
    char plurCode = entry.PlurCode;
    bool colour = false;
    if (femCode == kInvariableCode || femCode == kColourCode) {
        if (femCode == kColourCode && InTable(VariableColours, entry.MS)) {
            femCode = kRegularCode;
            plurCode = kRegularCode;
            colour = true;
        } else {
            forms.FS = entry.MS;
            forms.MP = entry.MS;
            forms.FP = entry.MS;
            const TRule rule =
                femCode == kInvariableCode ? TRule::Invariable : TRule::InvariableColour;
            rules = {rule, rule, rule};
        }
    }
    // An empty word coded as invariable leaves all three forms empty above, so the later
    // stages still run on it with the entry's own codes.
    if (forms.FS.empty()) {
        TDerived fs = Feminine(entry.MS, femCode);
        forms.FS = std::move(fs.Form);
        rules.FS = colour ? TRule::ColourFeminine : fs.Rule;
    }
    if (forms.MP.empty()) {
        TDerived mp = Plural(entry.MS, plurCode);
        forms.MP = std::move(mp.Form);
        rules.MP = colour ? TRule::ColourPlural : mp.Rule;
    }
    if (forms.FP.empty()) {
        forms.FP = Concat(forms.FS, "s");
        // "s" alone is no feminine plural: the feminine it stands on was given by no rule.
        rules.FP = rules.FS == TRule::NoRule ? TRule::NoRule : TRule::FemPlural;
    }
    return result;
}

TForms InflectAdjective(const TAdjective& entry) {
    return InflectWithRules(entry).Forms;
}

} // namespace flexalia
