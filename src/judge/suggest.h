// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Finding the codes of a word: every code pair is tried through the program's own rules, and
// the pairs whose four forms the dictionary attests are kept, the simplest first.

#include <string>
#include <vector>

#include "data/adjectives.h"
#include "inflection/inflect.h"
#include "judge/dictionary.h"

namespace flexalia {

struct TSuggestion {
    enum class TKind {
        Fits,           // one pair fits, or several that give the same forms: Entries holds it
        Senses,         // pairs with different forms fit (the word's senses): Entries holds each
        NoPairFits,     // the dictionary's forms are in DictionaryForms, why in Reasons
        NotAnAdjective, // the dictionary knows the word, but not as an adjective
        SmallLetters,   // the dictionary has the word only in small letters
        FiledElsewhere, // an adjective filed under other words (Lemmas): "vieil" under "vieux"
        Unknown,        // the dictionary does not know the word
        TooLong,        // longer than the word column; the codes would be read from the word
        Empty,          // nothing to look up
    };
    TKind Kind = TKind::Unknown;
    std::string Word;
    std::vector<TAdjective> Entries;
    TForms DictionaryForms; // each form's spellings joined by "/"
    std::vector<std::string> Reasons;
    std::vector<std::string> Lemmas; // FiledElsewhere only
    // Fits and Senses: the spellings the dictionary attests that no fitting pair gives
    // ("maligne" beside "maline"), and whether any pair gives one of them at all.
    std::vector<std::string> OtherForms;
    bool OtherFormsGivenByAPair = false;
};

// Every code pair the rules tell apart, simplest first: both codes regular, then one code,
// then two. The alias of the rule code and the plural codes that an invariable feminine code
// never consults are left out.
std::vector<TAdjective> CandidateEntries(const std::string& word);

TSuggestion Suggest(TFrenchDictionary& dictionary, const std::string& word);

// Why no code pair is suggested for the word, in the words that both suggest and check use;
// empty for a word with codes (Fits) and for no word at all (Empty).
std::string WhyNoCodes(const TSuggestion& suggestion);

// What `suggest` prints for one word: a ready line for the pair that fits (with its forms as a
// remark after the codes), the pairs of the word's senses as comment lines from which the
// teacher keeps the one meant, or a comment line that says why none fits; then the spellings
// no fitting pair gives. Every line is one that a list may hold.
std::string ShowSuggestion(const TSuggestion& suggestion);

// For an entry whose forms the dictionary does not attest: what it gives the word instead, and
// the code pairs that give those forms or why none does. Empty when the forms are attested.
std::string DictionaryNote(TFrenchDictionary& dictionary, const TAdjective& entry,
                           const TForms& forms);

} // namespace flexalia
