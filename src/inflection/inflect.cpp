// SPDX-License-Identifier: GPL-3.0-or-later
#include "inflection/inflect.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "inflection/wordtables.h"

// Endings are matched and cut as bytes, not as decoded characters. Every ending below and the
// final "e" of the regular feminine are plain ASCII, and an ASCII byte is always a character of
// its own: it is never a continuation byte, and a lead byte followed by it lacks its
// continuation and so counts as a one-byte character too. So "the last k characters equal the
// ending" is exactly "the last k bytes equal it", dropping those k bytes drops k characters,
// and the final character that rows 10 and 11 double is always the ASCII letter that just
// matched. That keeps a call free of any decoding, broken UTF-8 in the word included.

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

// The feminine ending rules: the first row whose ending the word has decides.
std::string FeminineByEnding(std::string_view ms) {
    if (EndsWith(ms, "x"))
        return Concat(Less(ms, 1), "se");
    if (EndsWith(ms, "f"))
        return Concat(Less(ms, 1), "ve");
    if (EndsWith(ms, "eau"))
        return Concat(Less(ms, 3), "elle");
    if (EndsWith(ms, "ou"))
        return Concat(Less(ms, 2), "olle");
    if (EndsWith(ms, "er"))
        return Concat(Less(ms, 2), "ère");
    if (EndsWith(ms, "g"))
        return Concat(Less(ms, 1), "gue");
    if (EndsWith(ms, "teur"))
        return Concat(Less(ms, 4), InTable(TriceWords, ms) ? "trice" : "teuse");
    if (EndsWith(ms, "eur")) {
        if (InTable(EureWords, ms))
            return Concat(ms, "e");
        if (InTable(EresseWords, ms))
            return Concat(Less(ms, 3), "eresse");
        return Concat(Less(ms, 3), "euse");
    }
    if (EndsWith(ms, "c"))
        return Concat(Less(ms, 1), InTable(CheWords, ms) ? "che" : "que");
    if (EndsWith(ms, "el") || EndsWith(ms, "il") || EndsWith(ms, "ul") || EndsWith(ms, "en") ||
        EndsWith(ms, "on")) {
        const char last[] = {ms.back(), 'e', '\0'};
        return Concat(ms, last);
    }
    if (EndsWith(ms, "s") || EndsWith(ms, "ot")) {
        if (InTable(DoubledFinalWords, ms)) {
            const char last[] = {ms.back(), 'e', '\0'};
            return Concat(ms, last);
        }
        return Concat(ms, "e");
    }
    if (EndsWith(ms, "et"))
        return InTable(EteWords, ms) ? Concat(Less(ms, 2), "ète") : Concat(ms, "te");
    if (EndsWith(ms, "u"))
        return Concat(ms, InTable(TremaWords, ms) ? "ë" : "e");
    return {};
}

std::string Feminine(std::string_view ms, char femCode) {
    switch (femCode) {
    case kRegularCode:
        return EndsWith(ms, "e") ? std::string(ms) : Concat(ms, "e");
    case kExceptionCode:
        for (const TFemException& pair : FemExceptions)
            if (pair.MS == ms)
                return std::string(pair.FS);
        return {};
    case kRuleCode:
    case kRuleCodeAlias:
        return FeminineByEnding(ms);
    default:
        return {};
    }
}

std::string PluralByEnding(std::string_view ms) {
    if (EndsWith(ms, "s") || EndsWith(ms, "x"))
        return std::string(ms);
    if (EndsWith(ms, "eau"))
        return Concat(ms, "x");
    if (EndsWith(ms, "al"))
        return InTable(AlsWords, ms) ? Concat(ms, "s") : Concat(Less(ms, 2), "aux");
    return {};
}

std::string Plural(std::string_view ms, char plurCode) {
    switch (plurCode) {
    case kRegularCode:
        return Concat(ms, "s");
    case kRuleCode:
    case kRuleCodeAlias:
        return PluralByEnding(ms);
    default:
        return {};
    }
}

} // namespace

TForms InflectAdjective(const TAdjective& entry) {
    TForms forms;
    // The colour exception changes the codes for this derivation only; the entry keeps its own.
    char femCode = entry.FemCode;
    char plurCode = entry.PlurCode;
    if (femCode == kInvariableCode || femCode == kColourCode) {
        if (femCode == kColourCode && InTable(VariableColours, entry.MS)) {
            femCode = kRegularCode;
            plurCode = kRegularCode;
        } else {
            forms.FS = entry.MS;
            forms.MP = entry.MS;
            forms.FP = entry.MS;
        }
    }
    // An empty word coded as invariable leaves all three forms empty above, so the later
    // stages still run on it with the entry's own codes.
    if (forms.FS.empty())
        forms.FS = Feminine(entry.MS, femCode);
    if (forms.MP.empty())
        forms.MP = Plural(entry.MS, plurCode);
    if (forms.FP.empty())
        forms.FP = Concat(forms.FS, "s");
    return forms;
}

} // namespace flexalia
