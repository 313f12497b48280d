// SPDX-License-Identifier: GPL-3.0-or-later
#include "judge/dictionary.h"

#include <hunspell.hxx>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unordered_set>

#include "judge/messages.h"

namespace flexalia {

namespace {

// Debian's comprehensive French dictionary carries the stem, the part of speech, the gender
// and the number in its analyses ("st:heureux po:adj is:fem is:sg"); the judge needs them all.
constexpr std::string_view kDictionaryNames[] = {"fr", "fr_FR"};

// Forms holds labels separated by single blanks, which NamesLabel takes apart, so a slot missing
// from it gets no exception: "favori" may take FS and FP from "favorite", but its MP must be filed
// in the ordinary way. No row names MS, so a word can never head an entry by exception.
constexpr TLemmaException kLemmaExceptions[] = {
    {"andalou", "FS FP", "andalouse", "the feminine is filed as an adjective of its own"},
    {"coi", "FS FP", "coite", "the feminine is filed as an adjective of its own"},
    {"exprès", "FS FP", "expresse", "the feminine is filed as an adjective of its own"},
    {"favori", "FS FP", "favorite", "the feminine is filed as an adjective of its own"},
    {"franc", "FS FP", "franche", "the feminine is filed as an adjective of its own"},
    {"tiers", "FS FP", "tierce", "the feminine is filed as an adjective of its own"},
    {"austral", "MP", "australs", "the plural in -als is filed as an adjective of its own"},
};

// An empty view means that no exception covers this word and slot; Agrees and Forms both test for
// it before any lookup. The word is compared byte for byte and the first matching row wins.
std::string_view AcceptedLemma(std::string_view ms, std::string_view label) {
    for (const TLemmaException& exception : kLemmaExceptions) {
        if (exception.MS == ms && NamesLabel(exception.Forms, label)) {
            return exception.Lemma;
        }
    }
    return {};
}

std::vector<std::string> Tokens(std::string_view analysis) {
    std::vector<std::string> tokens;
    std::size_t at = 0;
    while (at < analysis.size()) {
        // The last piece has no blank after it, so the search gives npos. Clamping it to the size
        // keeps end + 1 from wrapping round to 0, which would start the line over without end. For
        // "st:heureux po:adj" the pieces are 0 to 10 and 11 to 17, then at is 18 and the loop
        // stops.
        const std::size_t end = std::min(analysis.find_first_of(" \t", at), analysis.size());
        // Leading or doubled blanks give an empty piece, which is dropped.
        if (end > at) {
            tokens.emplace_back(analysis.substr(at, end - at));
        }
        at = end + 1;
    }
    return tokens;
}

template <typename TTokens> bool Has(const TTokens& tokens, std::string_view token) {
    return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
}

// The first "st:" token counts, without its prefix. Callers pass over an analysis that has none,
// since it cannot be tied to a lemma.
std::optional<std::string> Stem(const std::vector<std::string>& tokens) {
    for (const std::string& token : tokens) {
        if (token.starts_with("st:")) {
            return token.substr(3);
        }
    }
    return std::nullopt;
}

// The same form for both genders and numbers, as a verb without an object has it: that
// participle agrees with nothing, and is no form of an adjective.
template <typename TTokens> bool IsInvariableParticiple(const TTokens& tokens) {
    return Has(tokens, "po:ppas") && Has(tokens, "is:epi") && Has(tokens, "is:inv");
}

// A participle tagged both epi and inv would otherwise fit all four slots. An adjective with the
// same two tags and no "po:ppas" is kept, as it really serves for every form.
template <typename TTokens> bool IsAdjectiveOrParticiple(const TTokens& tokens) {
    return (Has(tokens, "po:adj") || Has(tokens, "po:ppas")) && !IsInvariableParticiple(tokens);
}

// Gender and number are tested apart, each with its own wildcard: "po:adj is:epi is:sg" fits MS
// and FS but neither plural.
template <typename TTokens> bool Fits(const TTokens& tokens, const TSlot& slot) {
    return IsAdjectiveOrParticiple(tokens) && (Has(tokens, slot.Gender) || Has(tokens, "is:epi")) &&
           (Has(tokens, slot.Number) || Has(tokens, "is:inv"));
}

// Hunspell reads a word as a C string, so a word holding a NUL byte would be judged on the part
// before it; no word of a dictionary holds one.
bool Lookable(const std::string& word) {
    return !word.empty() && word.find('\0') == std::string::npos;
}

// One token list for each reading that Hunspell gives. A word that cannot be looked up has no
// readings, so callers refuse it without a test of their own.
std::vector<std::vector<std::string>> Analyses(Hunspell& hunspell, const std::string& form) {
    std::vector<std::vector<std::string>> analyses;
    if (!Lookable(form)) {
        return analyses;
    }
    for (const std::string& analysis : hunspell.analyze(form)) {
        analyses.push_back(Tokens(analysis));
    }
    return analyses;
}

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The typographic apostrophe and the modifier letter, which the dictionary reads as the
// keyboard's (its ICONV lines) and writes back as the first (OCONV).
constexpr std::string_view kApostrophes[] = {"\u2019", "\u02BC"};

// The data folders that XDG_DATA_DIRS names, in their order (the XDG base directories).
std::vector<std::filesystem::path> DataDirs() {
    std::string dirs = "/usr/local/share/:/usr/share/";
    if (const char* set = std::getenv("XDG_DATA_DIRS"); set != nullptr && *set != '\0') {
        dirs = set;
    }
    std::vector<std::filesystem::path> paths;
    std::istringstream in(dirs);
    for (std::string dir; std::getline(in, dir, ':');) {
        // Relative and empty entries are skipped. If nothing is left the list is empty, and Open
        // then says "any data folder" instead of naming one.
        if (!dir.empty() && dir.front() == '/') {
            paths.emplace_back(dir);
        }
    }
    return paths;
}

} // namespace

std::span<const TLemmaException> LemmaExceptions() {
    return kLemmaExceptions;
}

bool NamesLabel(std::string_view labels, std::string_view label) {
    std::size_t at = 0;
    // Whole pieces are compared, so "F" does not match "FS FP". For "FP" the first piece is 0 to
    // 2, then at is 3, the end is clamped to 5 and the second piece matches. After the last piece
    // at is one past the size, which ends the loop.
    while (at <= labels.size()) {
        const std::size_t end = std::min(labels.find(' ', at), labels.size());
        if (labels.substr(at, end - at) == label)
            return true;
        at = end + 1;
    }
    return false;
}

std::string KeyboardApostrophes(std::string_view word) {
    std::string keyboard(word);
    for (std::string_view apostrophe : kApostrophes) {
        ReplaceAll(keyboard, apostrophe, "'");
    }
    return keyboard;
}

// The form is first brought to the keyboard's apostrophe, so its own spelling does not matter. If
// `like` mixes both special apostrophes, the first in kApostrophes wins; if it has neither, the
// keyboard's stays.
std::string SpelledLike(std::string_view form, std::string_view like) {
    std::string spelled = KeyboardApostrophes(form);
    for (std::string_view apostrophe : kApostrophes) {
        if (like.find(apostrophe) != std::string_view::npos) {
            ReplaceAll(spelled, "'", apostrophe);
            break;
        }
    }
    return spelled;
}

TFrenchDictionary::TFrenchDictionary(const std::string& affPath, const std::string& dicPath)
    : Hunspell_(std::make_unique<Hunspell>(affPath.c_str(), dicPath.c_str())),
      Words_(affPath, dicPath) {}

// Defined here because the header only declares Hunspell, and deleting through the unique_ptr
// needs the complete type.
TFrenchDictionary::~TFrenchDictionary() = default;

std::unique_ptr<TFrenchDictionary> TFrenchDictionary::Open(std::string& whyNot) {
    std::string searched;
    for (const std::filesystem::path& dir : DataDirs()) {
        for (std::string_view name : kDictionaryNames) {
            const std::filesystem::path base = dir / "hunspell" / name;
            const std::string aff = base.string() + ".aff";
            const std::string dic = base.string() + ".dic";
            // With an error code, a folder that cannot be examined counts as having no dictionary
            // instead of throwing, and the search goes on.
            std::error_code error;
            if (std::filesystem::is_regular_file(aff, error) &&
                std::filesystem::is_regular_file(dic, error)) {
                auto dictionary = std::make_unique<TFrenchDictionary>(aff, dic);
                // A dictionary that does not even know the commonest adjective did not load.
                if (dictionary->IsAdjective("grand")) {
                    return dictionary;
                }
            }
        }
        searched += (searched.empty() ? "" : ", ") + (dir / "hunspell").string();
    }
    whyNot = TrFill("No French dictionary with word analyses in %s (install the Debian package "
                    "hunspell-fr-comprehensive)",
                    {searched.empty() ? std::string(Tr("any data folder")) : searched});
    return nullptr;
}

bool TFrenchDictionary::Knows(const std::string& word) {
    // The word list is asked with keyboard apostrophes, Hunspell with the word as written; either
    // one is enough.
    return Lookable(word) && (Words_.Heads(KeyboardApostrophes(word)) || Hunspell_->spell(word));
}

// Looser than AttestsWord: when the word is not filed under itself or its verb, any masculine
// singular reading will do, whatever its stem.
bool TFrenchDictionary::IsAdjective(const std::string& ms) {
    if (AttestsWord(ms)) {
        return true;
    }
    const auto analyses = Analyses(*Hunspell_, ms);
    return std::any_of(analyses.begin(), analyses.end(),
                       [](const auto& tokens) { return Fits(tokens, kSlotMS); });
}

bool TFrenchDictionary::KnowsOnlyInSmallLetters(const std::string& word) {
    if (!Lookable(word) || Words_.Heads(KeyboardApostrophes(word))) {
        return false;
    }
    // Both are filled by spell, which therefore has to come first in the condition below.
    int info = 0;
    std::string root;
    // The root of a word taken as written starts as the word does, capital and all.
    return Hunspell_->spell(word, &info, &root) && (info & SPELL_ORIGCAP) != 0 && !root.empty() &&
           root.front() != word.front();
}

std::vector<std::string> TFrenchDictionary::Lemmas(const std::string& ms) {
    std::vector<std::string> lemmas;
    for (const auto& tokens : Analyses(*Hunspell_, ms)) {
        const std::optional<std::string> stem = Stem(tokens);
        if (Fits(tokens, kSlotMS) && stem) {
            // Respelled with the apostrophes of `ms`, so that a lemma can be compared with the
            // word as the caller wrote it. Several readings may share a stem, hence the test for
            // duplicates.
            const std::string lemma = SpelledLike(*stem, ms);
            if (!Has(lemmas, lemma)) {
                lemmas.push_back(lemma);
            }
        }
    }
    return lemmas;
}

bool TFrenchDictionary::AttestsWord(const std::string& ms) {
    return AttestsForm(ms, kSlotMS, ms);
}

// A past participle is filed under its verb, as are its other forms.
std::vector<std::string> TFrenchDictionary::Verbs(const std::string& ms) {
    std::vector<std::string> verbs;
    for (const auto& tokens : Analyses(*Hunspell_, ms)) {
        // The same verb may come twice when several readings fit. Its forms are then filed twice,
        // which changes no answer: Agrees looks for any match and Forms drops repeats.
        if (Has(tokens, "po:ppas") && Fits(tokens, kSlotMS) && Stem(tokens)) {
            verbs.push_back(KeyboardApostrophes(*Stem(tokens)));
        }
    }
    return verbs;
}

// The forms of the entries filed under the word, and with `withVerbs` those of the verbs whose
// past participle it is.
const std::vector<TWordForm>& TFrenchDictionary::FiledForms(const std::string& ms, bool withVerbs) {
    // The cache is keyed by the word as written. The reference returned is to the cache itself, so
    // it must not be held across a call for another word or one that adds the verbs.
    if (ms != FiledMS_) {
        FiledMS_ = ms;
        Filed_ = Words_.Forms(KeyboardApostrophes(ms));
        FiledVerbs_ = false;
    }
    // Once added, the verbs' forms stay for later calls with `withVerbs` false: the flag spares
    // the analysis but does not promise their absence.
    if (withVerbs && !FiledVerbs_) {
        // Set before the loop, so a word without verbs is not analysed again at each call.
        FiledVerbs_ = true;
        for (const std::string& verb : Verbs(ms)) {
            for (TWordForm& form : Words_.Forms(verb)) {
                if (Has(form.Tags, "po:ppas")) {
                    Filed_.push_back(std::move(form));
                }
            }
        }
    }
    return Filed_;
}

bool TFrenchDictionary::Agrees(const std::string& form, const TSlot& slot, const std::string& ms,
                               bool& usedException) {
    usedException = false;
    const std::string key = KeyboardApostrophes(form);
    const auto given = [&](const std::vector<TWordForm>& forms) {
        return std::any_of(forms.begin(), forms.end(), [&](const TWordForm& filed) {
            return filed.Form == key && Fits(filed.Tags, slot);
        });
    };
    // The order saves work: the verbs are looked up only when the word's own forms do not hold the
    // answer.
    if (!form.empty() && (given(FiledForms(ms, false)) || given(FiledForms(ms, true)))) {
        return true;
    }
    const std::string_view lemma = AcceptedLemma(ms, slot.Label);
    // Reached only when the ordinary lookup has failed, so the flag is never set for a form filed
    // under the word itself. For "favorite" as FS of "favori", the forms filed under "favorite"
    // are searched, and one must still be feminine singular.
    usedException = !form.empty() && !lemma.empty() && given(Words_.Forms(lemma));
    return usedException;
}

bool TFrenchDictionary::AttestsForm(const std::string& form, const TSlot& slot,
                                    const std::string& ms) {
    bool usedException = false;
    return Agrees(form, slot, ms, usedException);
}

bool TFrenchDictionary::Attests(const TAdjective& entry, const TForms& forms) {
    return AttestsForm(entry.MS, kSlotMS, entry.MS) && AttestsForm(forms.FS, kSlotFS, entry.MS) &&
           AttestsForm(forms.MP, kSlotMP, entry.MS) && AttestsForm(forms.FP, kSlotFP, entry.MS);
}

std::array<TFormVerdict, 4> TFrenchDictionary::Judge(const TAdjective& entry, const TForms& forms) {
    // In the order of kSlots, as the loop pairs the two by index.
    const std::array<const std::string*, 4> given{&entry.MS, &forms.FS, &forms.MP, &forms.FP};
    std::array<TFormVerdict, 4> verdicts;
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        verdicts[i].Attested = Agrees(*given[i], kSlots[i], entry.MS, verdicts[i].ByException);
    }
    return verdicts;
}

std::vector<std::string> TFrenchDictionary::Forms(const std::string& ms, const TSlot& slot,
                                                  const std::vector<std::string>& candidates) {
    std::vector<std::string> forms;
    const auto add = [&](const std::string& form) {
        // Repeats are told after respelling, so two spellings that differ only in their apostrophe
        // give one form.
        const std::string spelled = SpelledLike(form, ms);
        if (!Has(forms, spelled)) {
            forms.push_back(spelled);
        }
    };
    for (const TWordForm& form : FiledForms(ms, true)) {
        if (Fits(form.Tags, slot)) {
            add(form.Form);
        }
    }
    if (const std::string_view lemma = AcceptedLemma(ms, slot.Label); !lemma.empty()) {
        for (const TWordForm& form : Words_.Forms(lemma)) {
            if (Fits(form.Tags, slot)) {
                add(form.Form);
            }
        }
    }
    for (const std::string& candidate : candidates) {
        if (AttestsForm(candidate, slot, ms)) {
            add(candidate);
        }
    }
    return forms;
}

std::vector<std::string> TFrenchDictionary::Participles() const {
    std::vector<std::string> participles;
    std::unordered_set<std::string> seen;
    for (const std::string& verb : Words_.Verbs()) {
        for (TWordForm& form : Words_.Forms(verb)) {
            // The insertion comes last, so only fitting forms are marked as seen; it copies the
            // form, which leaves the original free to be moved out. A participle shared by two
            // verbs keeps the place of the first.
            if (Has(form.Tags, "po:ppas") && Fits(form.Tags, kSlotMS) &&
                seen.insert(form.Form).second) {
                participles.push_back(std::move(form.Form));
            }
        }
    }
    return participles;
}

} // namespace flexalia
