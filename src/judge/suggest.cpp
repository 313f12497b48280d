// SPDX-License-Identifier: GPL-3.0-or-later
#include "judge/suggest.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "inflection/wordtables.h"
#include "judge/messages.h"
#include "text/utf8.h"

namespace flexalia {

namespace {

// One of the pairs gives `spelling` as one of its forms. The dictionary may file a spelling
// in more than one slot ("limites" as an invariable form of "limite" as well as its plural):
// a spelling that a pair gives anywhere is no spelling the teacher misses.
bool AnyGives(const std::vector<TForms>& pairs, const std::string& spelling) {
    return std::any_of(pairs.begin(), pairs.end(), [&](const TForms& forms) {
        return forms.FS == spelling || forms.MP == spelling || forms.FP == spelling;
    });
}

bool Contains(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

std::string Joined(const std::vector<std::string>& words, std::string_view separator) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : std::string(separator)) + word;
    }
    return text;
}

// The three forms as the tool shows them; "?" where the dictionary has none.
std::string Shown(const TForms& forms) {
    const auto shown = [](const std::string& form) { return form.empty() ? "?" : form; };
    return shown(forms.FS) + " | " + shown(forms.MP) + " | " + shown(forms.FP);
}

// Byte offsets of the characters of `text`, and its size at the end.
std::vector<std::size_t> CharStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size(); at += CharSize(text, at)) {
        starts.push_back(at);
    }
    starts.push_back(text.size());
    return starts;
}

bool IsConsonant(std::string_view character) {
    return character == "ç" ||
           (character.size() == 1 &&
            std::string_view("bcdfghjklmnpqrstvwxz").find(character[0]) != std::string_view::npos);
}

// How a form differs from its masculine singular, as a change of ending: "-teur → -trice".
// The ending starts after the longest common beginning, one character earlier when that
// beginning ends in a consonant (so the change reads as a French ending does) or when the
// form only adds to the word.
std::string EndingChange(std::string_view ms, std::string_view form) {
    const std::vector<std::size_t> starts = CharStarts(ms);
    std::size_t common = 0; // in characters
    while (common + 1 < starts.size()) {
        const std::size_t from = starts[common];
        const std::size_t size = starts[common + 1] - from;
        if (form.size() < from + size || form.compare(from, size, ms.substr(from, size)) != 0) {
            break;
        }
        ++common;
    }
    const std::size_t chars = starts.size() - 1;
    if (common > 0 &&
        (common == chars ||
         (common > 2 &&
          IsConsonant(ms.substr(starts[common - 1], starts[common] - starts[common - 1]))))) {
        --common;
    }
    const std::size_t cut = starts[common];
    std::string change = "-";
    change.append(ms.substr(cut)).append(" → -").append(form.substr(cut));
    return change;
}

struct TBuiltInChanges {
    std::vector<std::string> Feminine;
    std::vector<std::string> Plural;
};

// The ending changes that the built-in word tables give their words, with the code that
// consults each table.
const TBuiltInChanges& BuiltInChanges() {
    static const TBuiltInChanges changes = [] {
        TBuiltInChanges built;
        const auto addFeminine = [&](std::string_view word, char code) {
            const TForms forms = InflectAdjective({std::string(word), code, kRegularCode});
            built.Feminine.push_back(EndingChange(word, forms.FS));
        };
        for (const TFemException& pair : FemExceptions) {
            addFeminine(pair.MS, kExceptionCode);
        }
        const std::span<const std::string_view> ruleTables[] = {
            DoubledFinalWords, TriceWords, EureWords, EresseWords, EteWords, CheWords, TremaWords};
        for (std::span<const std::string_view> table : ruleTables) {
            for (std::string_view word : table) {
                addFeminine(word, kRuleCode);
            }
        }
        for (std::string_view word : AlsWords) {
            const TForms forms = InflectAdjective({std::string(word), kRegularCode, kRuleCode});
            built.Plural.push_back(EndingChange(word, forms.MP));
        }
        return built;
    }();
    return changes;
}

std::string FeminineReason(std::string_view ms, const std::string& form) {
    const std::string change = EndingChange(ms, form);
    return Contains(BuiltInChanges().Feminine, change)
               ? TrFill("feminine %s outside the built-in words", {change})
               : TrFill("feminine %s, which no code gives", {change});
}

std::string PluralReason(std::string_view ms, const std::string& form) {
    const std::string change = EndingChange(ms, form);
    return Contains(BuiltInChanges().Plural, change)
               ? TrFill("plural %s outside the built-in words", {change})
               : TrFill("plural %s, which no code gives", {change});
}

// Why no pair gives the dictionary's forms: first the forms that no code gives at all, then,
// when each form has some code but no pair has them all, what stands between them.
std::vector<std::string> Reasons(const std::string& ms, const TForms& given,
                                 const std::vector<std::string>& feminines,
                                 const std::vector<std::string>& plurals,
                                 const std::vector<TForms>& tried) {
    std::vector<std::string> reasons;
    if (feminines.empty()) {
        reasons.push_back(Tr("the dictionary gives it no feminine singular"));
    }
    if (plurals.empty()) {
        reasons.push_back(Tr("the dictionary gives it no masculine plural"));
    }
    for (const std::string& fs : feminines) {
        if (std::none_of(tried.begin(), tried.end(),
                         [&](const TForms& forms) { return forms.FS == fs; })) {
            reasons.push_back(FeminineReason(ms, fs));
        }
    }
    for (const std::string& mp : plurals) {
        if (std::none_of(tried.begin(), tried.end(),
                         [&](const TForms& forms) { return forms.MP == mp; })) {
            reasons.push_back(PluralReason(ms, mp));
        }
    }
    if (reasons.empty()) {
        if (Contains(feminines, ms) && !Contains(plurals, ms)) {
            reasons.push_back(Tr("the feminine is the word itself, which only the invariable "
                                 "codes give, and they keep the plural unchanged too"));
        } else {
            reasons.push_back(TrFill("no code pair gives %s together", {Shown(given)}));
        }
    }
    for (const TLemmaException& exception : LemmaExceptions()) {
        if (exception.MS == ms && NamesLabel(exception.Forms, kSlotFS.Label) &&
            Contains(feminines, std::string(exception.Lemma))) {
            reasons.push_back(
                TrFill("the dictionary files the feminine %s as an adjective of its own",
                       {exception.Lemma}));
        }
    }
    return reasons;
}

} // namespace

std::vector<TAdjective> CandidateEntries(const std::string& word) {
    // Grouped by how many codes differ from the regular one.
    constexpr std::array<std::pair<char, char>, 8> kPairs{{
        {kRegularCode, kRegularCode},
        {kExceptionCode, kRegularCode},
        {kRuleCode, kRegularCode},
        {kInvariableCode, kRegularCode},
        {kColourCode, kRegularCode},
        {kRegularCode, kRuleCode},
        {kExceptionCode, kRuleCode},
        {kRuleCode, kRuleCode},
    }};
    std::vector<TAdjective> entries;
    for (const auto& [fem, plur] : kPairs) {
        entries.push_back({word, fem, plur});
    }
    return entries;
}

TSuggestion Suggest(TFrenchDictionary& dictionary, const std::string& word) {
    TSuggestion suggestion;
    suggestion.Word = TrimText(word);
    const std::string& ms = suggestion.Word;
    if (ms.empty()) {
        suggestion.Kind = TSuggestion::TKind::Empty;
        return suggestion;
    }
    if (CharCount(ms) > kWordColumns) {
        suggestion.Kind = TSuggestion::TKind::TooLong;
        return suggestion;
    }
    if (!dictionary.Knows(ms)) {
        suggestion.Kind = TSuggestion::TKind::Unknown;
        return suggestion;
    }
    if (dictionary.KnowsOnlyInSmallLetters(ms)) {
        suggestion.Kind = TSuggestion::TKind::SmallLetters;
        return suggestion;
    }
    if (!dictionary.IsAdjective(ms)) {
        suggestion.Kind = TSuggestion::TKind::NotAnAdjective;
        return suggestion;
    }
    if (!dictionary.AttestsWord(ms)) {
        suggestion.Kind = TSuggestion::TKind::FiledElsewhere;
        suggestion.Lemmas = dictionary.Lemmas(ms);
        return suggestion;
    }

    std::vector<TForms> tried;
    std::vector<TForms> kept;
    for (const TAdjective& entry : CandidateEntries(ms)) {
        const TForms forms = InflectAdjective(entry);
        if (forms.FS.empty() || forms.MP.empty() || forms.FP.empty()) {
            continue;
        }
        tried.push_back(forms);
        // A pair that gives the same forms as a simpler one is the same answer.
        if (std::any_of(kept.begin(), kept.end(),
                        [&](const TForms& other) { return other == forms; })) {
            continue;
        }
        if (dictionary.Attests(entry, forms)) {
            kept.push_back(forms);
            suggestion.Entries.push_back(entry);
        }
    }
    if (!suggestion.Entries.empty()) {
        suggestion.Kind =
            suggestion.Entries.size() == 1 ? TSuggestion::TKind::Fits : TSuggestion::TKind::Senses;
        for (const TSlot& slot : {kSlotFS, kSlotMP, kSlotFP}) {
            for (const std::string& spelling : dictionary.Forms(ms, slot)) {
                if (!AnyGives(kept, spelling) && !Contains(suggestion.OtherForms, spelling)) {
                    suggestion.OtherForms.push_back(spelling);
                    suggestion.OtherFormsGivenByAPair =
                        suggestion.OtherFormsGivenByAPair || AnyGives(tried, spelling);
                }
            }
        }
        return suggestion;
    }

    std::vector<std::string> triedFS, triedMP, triedFP;
    for (const TForms& forms : tried) {
        triedFS.push_back(forms.FS);
        triedMP.push_back(forms.MP);
        triedFP.push_back(forms.FP);
    }
    const std::vector<std::string> feminines = dictionary.Forms(ms, kSlotFS, triedFS);
    const std::vector<std::string> plurals = dictionary.Forms(ms, kSlotMP, triedMP);
    const std::vector<std::string> femininePlurals = dictionary.Forms(ms, kSlotFP, triedFP);
    suggestion.Kind = TSuggestion::TKind::NoPairFits;
    suggestion.DictionaryForms = {Joined(feminines, "/"), Joined(plurals, "/"),
                                  Joined(femininePlurals, "/")};
    suggestion.Reasons = Reasons(ms, suggestion.DictionaryForms, feminines, plurals, tried);
    return suggestion;
}

std::string WhyNoCodes(const TSuggestion& suggestion) {
    using TKind = TSuggestion::TKind;
    switch (suggestion.Kind) {
    case TKind::NoPairFits:
        return TrFill("no code pair fits; the dictionary gives %1$s: %2$s",
                      // TRANSLATORS: between two reasons, as between two remarks of check.
                      {Shown(suggestion.DictionaryForms), Joined(suggestion.Reasons, Tr("; "))});
    case TKind::NotAnAdjective:
        return Tr("the dictionary knows it, but not as a masculine singular adjective");
    case TKind::SmallLetters:
        return Tr("the dictionary has it only in small letters; write the word as the learner is "
                  "to write it");
    case TKind::FiledElsewhere:
        return TrFill("the dictionary has it only as a form of %s; write its masculine singular",
                      {Joined(suggestion.Lemmas, ", ")});
    case TKind::Unknown:
        return Tr("unknown to the dictionary");
    case TKind::TooLong:
        return TrFill("longer than %s characters, more than the list's word column holds",
                      {std::to_string(kWordColumns)});
    case TKind::Fits:
    case TKind::Senses:
    case TKind::Empty:
        break;
    }
    return {};
}

std::string DictionaryNote(TFrenchDictionary& dictionary, const TAdjective& entry,
                           const TForms& forms) {
    if (dictionary.Attests(entry, forms)) {
        return {};
    }
    const TSuggestion suggestion = Suggest(dictionary, entry.MS);
    if (suggestion.Kind == TSuggestion::TKind::Fits ||
        suggestion.Kind == TSuggestion::TKind::Senses) {
        std::string pairs;
        for (std::size_t i = 0; i < suggestion.Entries.size(); ++i) {
            const TAdjective& fitting = suggestion.Entries[i];
            const std::string pair = TrFill("%1$s, which the codes %2$s give",
                                            {Shown(InflectAdjective(fitting)),
                                             std::string{fitting.FemCode, ' ', fitting.PlurCode}});
            pairs = i == 0 ? pair : TrFill("%1$s, and %2$s", {pairs, pair});
        }
        return TrFill("the dictionary does not attest these forms; it has %s", {pairs});
    }
    const std::string why = WhyNoCodes(suggestion);
    return why.empty() ? Tr("the dictionary does not attest these forms") : why;
}

std::string ShowSuggestion(const TSuggestion& suggestion) {
    using TKind = TSuggestion::TKind;
    if (suggestion.Kind != TKind::Fits && suggestion.Kind != TKind::Senses) {
        const std::string why = WhyNoCodes(suggestion);
        return why.empty() ? why : "# " + TrFill("%1$s: %2$s", {suggestion.Word, why}) + "\n";
    }
    const std::string& word = suggestion.Word;
    std::string text;
    if (suggestion.Kind == TKind::Senses) {
        text = "# " +
               TrFill("%1$s: %2$s code pairs fit with different forms, one for each sense or "
                      "spelling; keep the line you mean and take away its \"# \"",
                      {word, std::to_string(suggestion.Entries.size())}) +
               "\n";
    }
    for (const TAdjective& entry : suggestion.Entries) {
        text += (suggestion.Kind == TKind::Senses ? "# " : "") + EntryLine(entry) + "  " +
                Shown(InflectAdjective(entry)) + "\n";
    }
    if (!suggestion.OtherForms.empty()) {
        const std::string others = Joined(suggestion.OtherForms, ", ");
        text +=
            "# " +
            (suggestion.OtherFormsGivenByAPair
                 ? TrFill("%1$s: the dictionary also has %2$s, which no fitting code pair gives",
                          {word, others})
                 : TrFill("%1$s: the dictionary also has %2$s, which no code pair gives",
                          {word, others})) +
            "\n";
    }
    return text;
}

} // namespace flexalia
