// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/dictionary.h"

#include <hunspell.hxx>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace flexalia {

namespace {

// Debian's comprehensive French dictionary carries the stem, the part of speech, the gender
// and the number in its analyses ("st:heureux po:adj is:fem is:sg"); the judge needs them all.
constexpr std::string_view kDictionaryNames[] = {"fr", "fr_FR"};

// Each row gives a masculine singular, the labels of the forms it excuses (separated by spaces),
// the other lemma accepted for those forms, and the reason. For "favori", an analysis of the
// feminine whose stem is "favorite" is accepted although its stem is not "favori".
constexpr TLemmaException kLemmaExceptions[] = {
    {"andalou", "FS FP", "andalouse", "the feminine is filed as an adjective of its own"},
    {"coi", "FS FP", "coite", "the feminine is filed as an adjective of its own"},
    {"favori", "FS FP", "favorite", "the feminine is filed as an adjective of its own"},
    {"franc", "FS FP", "franche", "the feminine is filed as an adjective of its own"},
    {"tiers", "FS FP", "tierce", "the feminine is filed as an adjective of its own"},
    {"austral", "MP", "australs", "the plural in -als is filed as an adjective of its own"},
};

// An empty result means that no row covers this form; Agrees tests for that before it compares a
// stem. The view points into the constant table, so it stays valid after the call.
std::string_view AcceptedLemma(std::string_view ms, std::string_view label) {
    for (const TLemmaException& exception : kLemmaExceptions) {
        if (exception.MS == ms && NamesLabel(exception.Forms, label)) {
            return exception.Lemma;
        }
    }
    return {};
}

// Splits at white space, so "st:heureux po:adj is:fem is:sg" gives four tokens that Has can
// compare whole.
std::vector<std::string> Tokens(const std::string& analysis) {
    std::vector<std::string> tokens;
    std::istringstream in(analysis);
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    return tokens;
}

bool Has(const std::vector<std::string>& tokens, std::string_view token) {
    return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
}

// Takes the first "st:" token and drops those three characters: "st:heureux" gives "heureux". No
// such token gives nullopt, which Agrees treats differently from a stem that does not match.
std::optional<std::string> Stem(const std::vector<std::string>& tokens) {
    for (const std::string& token : tokens) {
        if (token.starts_with("st:")) {
            return token.substr(3);
        }
    }
    return std::nullopt;
}

bool IsAdjectiveOrParticiple(const std::vector<std::string>& tokens) {
    return Has(tokens, "po:adj") || Has(tokens, "po:ppas");
}

// An epicene reading serves either gender and an invariable one either number, so "po:adj is:epi
// is:sg" fits the masculine and the feminine singular alike. Gender and number must both come from
// the same analysis.
bool Fits(const std::vector<std::string>& tokens, const TSlot& slot) {
    return IsAdjectiveOrParticiple(tokens) && (Has(tokens, slot.Gender) || Has(tokens, "is:epi")) &&
           (Has(tokens, slot.Number) || Has(tokens, "is:inv"));
}

// The data folders that XDG_DATA_DIRS names, in their order (the XDG base directories).
std::vector<std::filesystem::path> DataDirs() {
    // These defaults hold when the variable is unset or empty; a value that is set replaces them
    // rather than adding to them.
    std::string dirs = "/usr/local/share/:/usr/share/";
    if (const char* set = std::getenv("XDG_DATA_DIRS"); set != nullptr && *set != '\0') {
        dirs = set;
    }
    std::vector<std::filesystem::path> paths;
    std::istringstream in(dirs);
    for (std::string dir; std::getline(in, dir, ':');) {
        // Empty and relative entries are dropped: "/a::b:/c" leaves /a and /c. The result can
        // therefore be empty, a case Open words separately.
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

// Compares whole words between single spaces, so "F" does not match "FS FP". Looking for "FP"
// there, the first round takes 0 to 2 ("FS"), the second 3 to 5 ("FP"). Without a further space,
// find gives npos, which min cuts to the length; the next start then lies past the end and stops
// the loop.
bool NamesLabel(std::string_view labels, std::string_view label) {
    std::size_t at = 0;
    while (at <= labels.size()) {
        const std::size_t end = std::min(labels.find(' ', at), labels.size());
        if (labels.substr(at, end - at) == label)
            return true;
        at = end + 1;
    }
    return false;
}

TFrenchDictionary::TFrenchDictionary(const std::string& affPath, const std::string& dicPath)
    : Hunspell_(std::make_unique<Hunspell>(affPath.c_str(), dicPath.c_str())), DicPath_(dicPath) {}

// Defined here, where hunspell.hxx is included, because unique_ptr needs the complete type to
// delete it.
TFrenchDictionary::~TFrenchDictionary() = default;

// Tries every name in one folder before going on to the next folder, and returns the first pair of
// files that passes the test below. `whyNot` is written only when nullptr is returned.
std::unique_ptr<TFrenchDictionary> TFrenchDictionary::Open(std::string& whyNot) {
    std::string searched;
    for (const std::filesystem::path& dir : DataDirs()) {
        for (std::string_view name : kDictionaryNames) {
            const std::filesystem::path base = dir / "hunspell" / name;
            const std::string aff = base.string() + ".aff";
            const std::string dic = base.string() + ".dic";
            // With an error code, is_regular_file answers false for a path it cannot examine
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
    whyNot = "No French dictionary with word analyses in " +
             (searched.empty() ? std::string("any data folder") : searched) +
             " (install the Debian package hunspell-fr-comprehensive)";
    return nullptr;
}

// A form with several readings gives one token list for each; the callers look for one list that
// fits as a whole, never mixing tokens of two readings.
std::vector<TFrenchDictionary::TAnalysis> TFrenchDictionary::Analyses(const std::string& form) {
    std::vector<TAnalysis> analyses;
    if (form.empty()) {
        return analyses;
    }
    for (const std::string& analysis : Hunspell_->analyze(form)) {
        analyses.push_back(Tokens(analysis));
    }
    return analyses;
}

bool TFrenchDictionary::Knows(const std::string& word) {
    return !word.empty() && Hunspell_->spell(word);
}

// One fitting reading is enough, and a past participle counts too. Since this needs the "po:" and
// "is:" tokens, Open's trial with "grand" also turns away a dictionary that has words but no such
// analyses.
bool TFrenchDictionary::IsAdjective(const std::string& ms) {
    const std::vector<TAnalysis> analyses = Analyses(ms);
    return std::any_of(analyses.begin(), analyses.end(),
                       [](const TAnalysis& tokens) { return Fits(tokens, kSlotMS); });
}

// spell must run first, as it fills `info` and `root`. With the flag set, "Grand" with the root
// "grand" gives true, since the first bytes differ.
bool TFrenchDictionary::KnowsOnlyInSmallLetters(const std::string& word) {
    int info = 0;
    std::string root;
    // The root of a word taken as written starts as the word does, capital and all.
    return !word.empty() && Hunspell_->spell(word, &info, &root) && (info & SPELL_ORIGCAP) != 0 &&
           !root.empty() && root.front() != word.front();
}

// Keeps each stem once, in the order of the analyses. For a participle reading the stem is the
// verb, so the result need not contain `ms`.
std::vector<std::string> TFrenchDictionary::Lemmas(const std::string& ms) {
    std::vector<std::string> lemmas;
    for (const TAnalysis& tokens : Analyses(ms)) {
        const std::optional<std::string> stem = Stem(tokens);
        if (Fits(tokens, kSlotMS) && stem &&
            std::find(lemmas.begin(), lemmas.end(), *stem) == lemmas.end()) {
            lemmas.push_back(*stem);
        }
    }
    return lemmas;
}

bool TFrenchDictionary::AttestsWord(const std::string& ms) {
    bool usedException = false;
    return Agrees(ms, kSlotMS, ms, Verbs(ms), usedException);
}

// A past participle is filed under its verb; its other forms must be filed under the same verb
// as the masculine singular.
std::vector<std::string> TFrenchDictionary::Verbs(const std::string& ms) {
    std::vector<std::string> verbs;
    for (const TAnalysis& tokens : Analyses(ms)) {
        // The stem is tested before it is dereferenced. A verb may be listed twice, which does no
        // harm, as Agrees only looks for membership.
        if (Has(tokens, "po:ppas") && Fits(tokens, kSlotMS) && Stem(tokens)) {
            verbs.push_back(*Stem(tokens));
        }
    }
    return verbs;
}

// Tells whether some reading of `form` fits the slot and belongs to `ms`. `usedException` is set
// on every return, and is true only when nothing but the exception table made the form pass.
bool TFrenchDictionary::Agrees(const std::string& form, const TSlot& slot, const std::string& ms,
                               const std::vector<std::string>& verbs, bool& usedException) {
    const std::string_view lemma = AcceptedLemma(ms, slot.Label);
    bool withException = false;
    for (const TAnalysis& tokens : Analyses(form)) {
        if (!Fits(tokens, slot)) {
            continue;
        }
        const std::optional<std::string> stem = Stem(tokens);
        // A fitting reading without a stem is accepted, as nothing in it contradicts `ms`. A stem
        // other than `ms` passes only for a participle of one of the `verbs`: "finie" under
        // "finir" agrees with "fini" if that is filed under "finir" too.
        if (!stem || *stem == ms ||
            (Has(tokens, "po:ppas") &&
             std::find(verbs.begin(), verbs.end(), *stem) != verbs.end())) {
            usedException = false;
            return true;
        }
        // The loop goes on after this match, because a later reading may agree by itself and then
        // no exception is reported.
        if (!lemma.empty() && *stem == lemma) {
            withException = true;
        }
    }
    usedException = withException;
    return withException;
}

// Checks all four forms, the masculine singular included, and collects a line for each that fails,
// so `Faults` stays empty when all agree. Forms that passed by an exception are noted apart and
// are no faults.
TJudgement TFrenchDictionary::Judge(const TAdjective& entry, const TForms& forms) {
    TJudgement judgement;
    const std::vector<std::string> verbs = Verbs(entry.MS);
    const std::pair<TSlot, const std::string*> slots[] = {
        {kSlotMS, &entry.MS}, {kSlotFS, &forms.FS}, {kSlotMP, &forms.MP}, {kSlotFP, &forms.FP}};
    for (const auto& [slot, form] : slots) {
        bool usedException = false;
        if (!Agrees(*form, slot, entry.MS, verbs, usedException)) {
            // substr(3) drops the "is:" of a token, so "is:fem" is shown as "fem". No space
            // follows the colon because each answer of Describe begins with one.
            judgement.Faults += "    " + std::string(slot.Label) + " \"" + *form + "\" is not a " +
                                std::string(slot.Gender.substr(3)) + " " +
                                std::string(slot.Number.substr(3)) + " adjective of \"" + entry.MS +
                                "\"; the dictionary says:" + Describe(*form) + "\n";
        }
        if (usedException) {
            judgement.FormsWithException.append(" ").append(slot.Label);
        }
    }
    return judgement;
}

// Hunspell's generated forms and the caller's candidates are only proposals: each must pass Agrees
// before it is returned. Generated forms come first, and the result keeps that order.
std::vector<std::string> TFrenchDictionary::Forms(const std::string& ms, const TSlot& slot,
                                                  const std::vector<std::string>& candidates) {
    std::vector<std::string> tried;
    // Four descriptions are tried; for a slot of "is:fem" and "is:sg" they are "is:fem is:sg",
    // "is:fem is:inv", "is:epi is:sg" and "is:epi is:inv", the same combinations that Fits
    // accepts.
    for (std::string_view gender : {slot.Gender, std::string_view("is:epi")}) {
        for (std::string_view number : {slot.Number, std::string_view("is:inv")}) {
            const std::vector<std::string> description{std::string(gender) + " " +
                                                       std::string(number)};
            for (const std::string& form : Hunspell_->generate(ms, description)) {
                tried.push_back(form);
            }
        }
    }
    tried.insert(tried.end(), candidates.begin(), candidates.end());

    const std::vector<std::string> verbs = Verbs(ms);
    std::vector<std::string> forms;
    for (const std::string& form : tried) {
        bool usedException = false;
        // The test for a duplicate comes first, which spares a second analysis of a form already
        // accepted.
        if (std::find(forms.begin(), forms.end(), form) == forms.end() &&
            Agrees(form, slot, ms, verbs, usedException)) {
            forms.push_back(form);
        }
    }
    return forms;
}

std::string TFrenchDictionary::Describe(const std::string& form) {
    if (form.empty()) {
        return " (nothing: the form is empty)";
    }
    const std::vector<std::string> analyses = Hunspell_->analyze(form);
    if (analyses.empty()) {
        // The spelling check separates a word that is known but carries no analysis from one the
        // dictionary lacks.
        return Hunspell_->spell(form) ? " (no analysis)" : " (unknown word)";
    }
    std::string text;
    for (const std::string& analysis : analyses) {
        text += " [" + analysis + "]";
    }
    return text;
}

} // namespace flexalia
