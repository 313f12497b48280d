// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fixed word lists of the agreement rules. Every word is compared whole and exactly (case
// and accents included), so each entry must stand here precisely as the learner is expected to
// see it, with precomposed accents.

#include <array>
#include <string_view>

namespace flexalia {

// A masculine singular with its feminine, for the words whose feminine no ending rule gives.
struct TFemException {
    std::string_view MS;
    std::string_view FS;
};

// Feminine code "E": the feminine singular is taken whole from here.
extern const std::array<TFemException, 12> FemExceptions;

// Feminine ending rules: the exceptions that a row consults before its general form.
extern const std::array<std::string_view, 7> DoubledFinalWords; // "-s"/"-ot": final doubled
extern const std::array<std::string_view, 6> TriceWords;        // "-teur" -> "-trice"
extern const std::array<std::string_view, 1> EureWords;         // "-eur" -> "-eure"
extern const std::array<std::string_view, 1> EresseWords;       // "-eur" -> "-eresse"
extern const std::array<std::string_view, 10> EteWords;         // "-et" -> "-ète"
extern const std::array<std::string_view, 2> CheWords;          // "-c" -> "-che"
extern const std::array<std::string_view, 4> TremaWords;        // "-u" -> "-uë"

// Plural ending rules: words in "-al" whose plural is "-als", not "-aux".
extern const std::array<std::string_view, 7> AlsWords;

// Colour words coded as invariable that nevertheless agree like regular adjectives.
extern const std::array<std::string_view, 3> VariableColours;

} // namespace flexalia
