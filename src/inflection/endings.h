// SPDX-License-Identifier: GPL-3.0-or-later
// The three ending types asked of an adjective: their tags, the prefixes of their evaluation
// lines, which expected form each one is, and arrays indexed by ending type.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "inflection/inflect.h"

namespace flexalia {

// Always gone over in this order.
enum class TEnding : int { FS = 0, MP = 1, FP = 2 };
inline constexpr std::array<TEnding, 3> kEndings{TEnding::FS, TEnding::MP, TEnding::FP};

// One value per ending type, indexed by TEnding (a plain index still works, in the same order).
template <typename T> struct TByEnding : std::array<T, 3> {
    using std::array<T, 3>::operator[];
    constexpr T& operator[](TEnding ending) { return (*this)[static_cast<std::size_t>(ending)]; }
    constexpr const T& operator[](TEnding ending) const {
        return (*this)[static_cast<std::size_t>(ending)];
    }
};

struct TEndingType {
    std::string_view Tag;    // names the answer field: "FS", "MP", "FP"
    std::string_view Prefix; // starts its line in a wrong answer's evaluation
    std::string TForms::*Form;
    std::string_view Name; // in full, for the learner: "féminin singulier"
};

// The prefixes are all 14 characters, so that the "=" signs stand in one column of the
// fixed-pitch evaluation memo.
inline constexpr TByEnding<TEndingType> kEndingTypes{{{
    {"FS", "  fém. sg.  = ", &TForms::FS, "féminin singulier"},
    {"MP", "  masc. pl. = ", &TForms::MP, "masculin pluriel"},
    {"FP", "  fém. pl.  = ", &TForms::FP, "féminin pluriel"},
}}};

constexpr std::string_view EndingTag(TEnding ending) {
    return kEndingTypes[ending].Tag;
}
constexpr std::string_view EndingPrefix(TEnding ending) {
    return kEndingTypes[ending].Prefix;
}
constexpr std::string_view EndingName(TEnding ending) {
    return kEndingTypes[ending].Name;
}
// Exact match; the empty tag, or any other text, names no ending.
std::optional<TEnding> EndingFromTag(std::string_view tag);

using TTicked = TByEnding<bool>;       // which ending types are asked
using TTyped = TByEnding<std::string>; // the learner's texts, as typed

} // namespace flexalia
