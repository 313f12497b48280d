// SPDX-License-Identifier: GPL-3.0-or-later

// The delivered adjectifs.txt is the program's answer key: a wrong form teaches a mistake.
// Every form it yields is judged here by a French dictionary that nobody here wrote.

#include <gtest/gtest.h>

#include <hunspell.hxx>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/adjectives.h"
#include "inflection/inflect.h"
#include "judge/dictionary.h"
#include "judge/suggest.h"
#include "testutil.h"

namespace {

using namespace flexalia;

struct TDelivered {
    TAdjectives List;
    int32_t Count = 0;
    int32_t IrregCount = 0;
};

// Read through the program's own reader from a working directory, as the program does.
const TDelivered& Delivered() {
    static const TDelivered delivered = [] {
        const test::TempWorkDir dir;
        std::filesystem::copy_file(std::filesystem::path(FLEXALIA_SHARE) / kAdjectiveFileName,
                                   dir.path() / kAdjectiveFileName);
        TDelivered read;
        ReadAdjectives(read.List, read.Count, read.IrregCount);
        return read;
    }();
    return delivered;
}

TFrenchDictionary& Dictionary() {
    static TFrenchDictionary dictionary(FLEXALIA_FRENCH_AFF, FLEXALIA_FRENCH_DIC);
    return dictionary;
}

// "R" and "L" select the same rules; the list may use either.
char Canonical(char code) {
    return code == kRuleCodeAlias ? kRuleCode : code;
}

std::string Show(const TAdjective& entry, const TForms& forms) {
    return entry.MS + " " + entry.FemCode + " " + entry.PlurCode + " -> " + forms.FS + " | " +
           forms.MP + " | " + forms.FP;
}

// --- The judge itself ------------------------------------------------------------------------

// The labels of the entry's forms that the judge does not attest, e.g. "FS FP".
std::string Unattested(const TAdjective& entry, const TForms& forms) {
    const std::array<TFormVerdict, 4> verdicts = Dictionary().Judge(entry, forms);
    std::string labels;
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        if (!verdicts[i].Attested) {
            labels += (labels.empty() ? "" : " ") + std::string(kSlots[i].Label);
        }
    }
    return labels;
}

TEST(DictionaryJudge, AcceptsRealFormsOfEachKind) {
    struct TCase {
        TAdjective Entry;
        TForms Forms;
    };
    const TCase cases[] = {
        {{"grand", '-', '-'}, {"grande", "grands", "grandes"}},
        {{"heureux", 'R', 'R'}, {"heureuse", "heureux", "heureuses"}},
        {{"fatigué", '-', '-'}, {"fatiguée", "fatigués", "fatiguées"}}, // a past participle
        {{"marron", 'N', '-'}, {"marron", "marron", "marron"}},         // invariable
        {{"favori", 'E', '-'}, {"favorite", "favoris", "favorites"}},   // lemma exception
        // The keyboard's apostrophe and the typographic one are the same letter.
        {{"p'tit", '-', '-'}, {"p'tite", "p'tits", "p'tites"}},
        {{"p’tit", '-', '-'}, {"p’tite", "p’tits", "p’tites"}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Unattested(c.Entry, c.Forms), "") << Show(c.Entry, c.Forms);
    }
}

TEST(DictionaryJudge, RejectsWrongForms) {
    struct TCase {
        TAdjective Entry;
        TForms Forms;
        std::string_view Faulty; // the label of the form that must be among the unattested
    };
    const TCase cases[] = {
        {{"cruel", '-', '-'}, {"cruele", "cruels", "crueles"}, "FS"},   // not a word
        {{"beau", 'R', 'R'}, {"beaux", "beaux", "belles"}, "FS"},       // masculine plural
        {{"vieux", 'E', '-'}, {"vieille", "vieuxs", "vieilles"}, "MP"}, // doubled ending
        {{"blanc", 'R', '-'}, {"belle", "blancs", "belles"}, "FS"},     // another word's
        {{"national", '-', '-'}, {"nationale", "nationals", "nationales"}, "MP"},
        {{"grand", '-', '-'}, {"", "grands", "s"}, "FS"},                     // empty form
        {{"maison", '-', '-'}, {"maisone", "maisons", "maisones"}, "MS"},     // a noun
        {{"franc", 'R', '-'}, {"franche", "francs", "franches"}, ""},         // exception holds
        {{"blanc", 'R', '-'}, {"franche", "blancs", "franches"}, "FS"},       // ...for franc only
        {{"favori", 'E', '-'}, {"favorite", "favorites", "favorites"}, "MP"}, // ...and its FS, FP
        // The invariable participle of "ruser" is no feminine of the adjective.
        {{"rusé", 'I', '-'}, {"rusé", "rusé", "rusé"}, "FS"},
    };
    for (const TCase& c : cases) {
        const std::string unattested = Unattested(c.Entry, c.Forms);
        if (c.Faulty.empty()) {
            EXPECT_EQ(unattested, "") << Show(c.Entry, c.Forms);
        } else {
            EXPECT_TRUE(NamesLabel(unattested, c.Faulty))
                << Show(c.Entry, c.Forms) << ": " << unattested;
        }
    }
}

// The judgement as the spelling checker's own analysis gives it, one form at a time: the slow
// way round, which the judge's reading of the word list must agree with.
class TAnalysisJudge {
public:
    TAnalysisJudge() : Hunspell_(FLEXALIA_FRENCH_AFF, FLEXALIA_FRENCH_DIC) {}

    // What the checker's analysis says of a form, for a message.
    std::string Describe(const std::string& form) {
        std::string text;
        for (const std::string& analysis : Hunspell_.analyze(form)) {
            text += " [" + analysis + "]";
        }
        return text.empty() ? " (no analysis)" : text;
    }

    bool Attests(const std::string& form, const TSlot& slot, const std::string& ms) {
        if (ms != MS_) {
            MS_ = ms;
            Verbs_.clear();
            for (const std::vector<std::string>& tokens : Analyses(ms)) {
                if (Has(tokens, "po:ppas") && Fits(tokens, kSlotMS)) {
                    Verbs_.push_back(Stem(tokens));
                }
            }
        }
        std::string lemma;
        for (const TLemmaException& exception : LemmaExceptions()) {
            if (exception.MS == ms && NamesLabel(exception.Forms, slot.Label)) {
                lemma = exception.Lemma;
            }
        }
        for (const std::vector<std::string>& tokens : Analyses(form)) {
            const std::string stem = Stem(tokens);
            if (Fits(tokens, slot) &&
                (stem == KeyboardApostrophes(ms) || stem == lemma ||
                 (Has(tokens, "po:ppas") &&
                  std::find(Verbs_.begin(), Verbs_.end(), stem) != Verbs_.end()))) {
                return true;
            }
        }
        return false;
    }

private:
    static bool Has(const std::vector<std::string>& tokens, const std::string& token) {
        return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
    }
    static std::string Stem(const std::vector<std::string>& tokens) {
        for (const std::string& token : tokens) {
            if (token.starts_with("st:")) {
                return KeyboardApostrophes(token.substr(3));
            }
        }
        return {};
    }
    static bool Fits(const std::vector<std::string>& tokens, const TSlot& slot) {
        const bool invariableParticiple =
            Has(tokens, "po:ppas") && Has(tokens, "is:epi") && Has(tokens, "is:inv");
        return (Has(tokens, "po:adj") || Has(tokens, "po:ppas")) && !invariableParticiple &&
               (Has(tokens, std::string(slot.Gender)) || Has(tokens, "is:epi")) &&
               (Has(tokens, std::string(slot.Number)) || Has(tokens, "is:inv"));
    }
    std::vector<std::vector<std::string>> Analyses(const std::string& form) {
        std::vector<std::vector<std::string>> analyses;
        for (const std::string& analysis : Hunspell_.analyze(form)) {
            std::istringstream in(analysis);
            analyses.emplace_back(std::istream_iterator<std::string>(in),
                                  std::istream_iterator<std::string>());
        }
        return analyses;
    }

    Hunspell Hunspell_;
    std::string MS_;
    std::vector<std::string> Verbs_;
};

// Every adjective of the dictionary's word list in the masculine singular. The checker analyses
// "2d" as the invariable "2D", not as the entry "2d" of its list: the words with digits are left
// to it.
std::vector<std::string> DictionaryAdjectives() {
    std::vector<std::string> words = Dictionary().Adjectives();
    std::erase_if(words, [](const std::string& word) {
        return word.find_first_of("0123456789") != std::string::npos;
    });
    return words;
}

// Over every adjective of the dictionary and every form a code pair gives it, the judge says
// what the analysis says.
TEST(DictionaryJudge, ReadsTheWordListAsTheSpellingCheckerAnalysesIt) {
    TAnalysisJudge analysis;
    std::vector<std::string> words = DictionaryAdjectives();
    ASSERT_GT(words.size(), 10000u);
    for (const TAdjective& entry : Delivered().List) {
        words.push_back(entry.MS);
    }
    words.insert(words.end(), {"p’tit", "rusé", "exprès", "Heureux", "vieil"});
    int compared = 0;
    int disagreements = 0;
    std::string shown;
    for (const std::string& word : words) {
        // Each form once in each slot: many pairs give the same plural.
        std::set<std::pair<std::string_view, std::string>> seen;
        std::vector<std::pair<TSlot, std::string>> forms{{kSlotMS, word}};
        for (const TAdjective& entry : CandidateEntries(word)) {
            const TForms given = InflectAdjective(entry);
            for (const auto& [slot, form] :
                 {std::pair{kSlotFS, given.FS}, std::pair{kSlotMP, given.MP},
                  std::pair{kSlotFP, given.FP}}) {
                if (!form.empty() && seen.insert({slot.Label, form}).second) {
                    forms.emplace_back(slot, form);
                }
            }
        }
        for (const auto& [slot, form] : forms) {
            ++compared;
            const bool judged = Dictionary().AttestsForm(form, slot, word);
            if (judged != analysis.Attests(form, slot, word) && ++disagreements <= 20) {
                shown += word + " " + std::string(slot.Label) + " " + form +
                         (judged ? ": judged attested, not so analysed\n"
                                 : ": analysed as attested, not judged so\n");
            }
        }
    }
    EXPECT_GT(compared, 80000);
    EXPECT_EQ(disagreements, 0) << shown;
}

// --- The delivered list ----------------------------------------------------------------------

TEST(DeliveredList, IsLargeWithEnoughIrregularEntries) {
    const TDelivered& d = Delivered();
    EXPECT_EQ(d.Count, static_cast<int32_t>(d.List.size()));
    EXPECT_GE(d.Count, 400);
    EXPECT_GE(d.IrregCount, 100);
    const auto irregular = std::count_if(d.List.begin(), d.List.end(),
                                         [](const TAdjective& e) { return !IsRegular(e); });
    EXPECT_EQ(irregular, d.IrregCount);
}

TEST(DeliveredList, HoldsEachWordOnce) {
    std::map<std::string, int> seen;
    for (const TAdjective& entry : Delivered().List) {
        EXPECT_FALSE(entry.MS.empty()) << "an entry without a word";
        EXPECT_EQ(++seen[entry.MS], 1) << entry.MS << " is listed twice";
    }
}

TEST(DeliveredList, GivesEveryEntryThreeForms) {
    for (const TAdjective& entry : Delivered().List) {
        const TForms forms = InflectAdjective(entry);
        EXPECT_FALSE(forms.FS.empty() || forms.MP.empty() || forms.FP.empty())
            << Show(entry, forms);
    }
}

// Each word of the program's tables, with the codes that make the table apply to it.
TEST(DeliveredList, ListsEveryTableWordWithItsCodes) {
    struct TTableWord {
        std::string_view Word;
        char Fem;
        char Plur;
    };
    const TTableWord table[] = {
        // Feminine exceptions; those in -x or -s keep their plural unchanged.
        {"andalou", 'E', '-'},
        {"bénin", 'E', '-'},
        {"coi", 'E', '-'},
        {"doux", 'E', 'R'},
        {"faux", 'E', 'R'},
        {"favori", 'E', '-'},
        {"frais", 'E', 'R'},
        {"grec", 'E', '-'},
        {"roux", 'E', 'R'},
        {"sec", 'E', '-'},
        {"tiers", 'E', 'R'},
        {"vieux", 'E', 'R'},
        // Doubled final consonant.
        {"bas", 'R', 'R'},
        {"gras", 'R', 'R'},
        {"gros", 'R', 'R'},
        {"las", 'R', 'R'},
        {"métis", 'R', 'R'},
        {"sot", 'R', '-'},
        {"boulot", 'R', '-'},
        // -trice, -eure, -eresse.
        {"accélérateur", 'R', '-'},
        {"accusateur", 'R', '-'},
        {"calculateur", 'R', '-'},
        {"créateur", 'R', '-'},
        {"directeur", 'R', '-'},
        {"protecteur", 'R', '-'},
        {"majeur", 'R', '-'},
        {"vengeur", 'R', '-'},
        // -ète.
        {"complet", 'R', '-'},
        {"concret", 'R', '-'},
        {"désuet", 'R', '-'},
        {"discret", 'R', '-'},
        {"incomplet", 'R', '-'},
        {"indiscret", 'R', '-'},
        {"inquiet", 'R', '-'},
        {"replet", 'R', '-'},
        {"secret", 'R', '-'},
        {"quiet", 'R', '-'},
        // -che, -uë.
        {"blanc", 'R', '-'},
        {"franc", 'R', '-'},
        {"exigu", 'R', '-'},
        {"contigu", 'R', '-'},
        {"aigu", 'R', '-'},
        {"ambigu", 'R', '-'},
        // Plural -als.
        {"austral", '-', 'R'},
        {"bancal", '-', 'R'},
        {"fatal", '-', 'R'},
        {"final", '-', 'R'},
        {"natal", '-', 'R'},
        {"naval", '-', 'R'},
        {"banal", '-', 'R'},
        // Colours that agree although coded as colours.
        {"rose", 'N', '-'},
        {"fauve", 'N', '-'},
        {"mauve", 'N', '-'},
    };
    std::map<std::string_view, const TAdjective*> byWord;
    for (const TAdjective& entry : Delivered().List) {
        byWord.emplace(entry.MS, &entry);
    }
    for (const TTableWord& word : table) {
        const auto found = byWord.find(word.Word);
        if (found == byWord.end()) {
            ADD_FAILURE() << word.Word << " is missing";
            continue;
        }
        EXPECT_EQ(Canonical(found->second->FemCode), word.Fem) << word.Word;
        EXPECT_EQ(Canonical(found->second->PlurCode), word.Plur) << word.Word;
    }
}

// The first row whose ending the word has, in the order the rules try them.
int FeminineRow(std::string_view word) {
    const std::vector<std::vector<std::string_view>> rows = {
        {"x"},       {"f"},    {"eau"}, {"ou"}, {"er"},
        {"g"},       {"teur"}, {"eur"}, {"c"},  {"el", "il", "ul", "en", "on"},
        {"s", "ot"}, {"et"},   {"u"}};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::string_view ending : rows[row]) {
            if (word.ends_with(ending)) {
                return static_cast<int>(row) + 1;
            }
        }
    }
    return 0;
}

int PluralRow(std::string_view word) {
    const std::string_view rows[] = {"s", "x", "eau", "al"};
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        if (word.ends_with(rows[row])) {
            return static_cast<int>(row) + 1;
        }
    }
    return 0;
}

TEST(DeliveredList, CoversEveryRuleRowWithSeveralWords) {
    std::map<int, int> feminine, plural;
    int invariable = 0, colours = 0;
    for (const TAdjective& entry : Delivered().List) {
        const bool variableColour =
            entry.FemCode == 'N' &&
            (entry.MS == "rose" || entry.MS == "fauve" || entry.MS == "mauve");
        if (entry.FemCode == 'I') {
            ++invariable;
        } else if (entry.FemCode == 'N' && !variableColour) {
            ++colours;
        } else if (!variableColour) {
            if (Canonical(entry.FemCode) == 'R') {
                ++feminine[FeminineRow(entry.MS)];
            }
            if (Canonical(entry.PlurCode) == 'R') {
                ++plural[PluralRow(entry.MS)];
            }
        }
    }
    // Only two common words end in -ou and take -olle, and only two in -g.
    for (int row = 1; row <= 13; ++row) {
        EXPECT_GE(feminine[row], 2) << "feminine row " << row;
    }
    for (int row = 1; row <= 4; ++row) {
        EXPECT_GE(plural[row], 2) << "plural row " << row;
    }
    EXPECT_EQ(feminine[0], 0) << "a feminine code R fits no row";
    EXPECT_EQ(plural[0], 0) << "a plural code R fits no row";
    EXPECT_GE(invariable, 3);
    EXPECT_GE(colours, 3);
}

TEST(DeliveredList, EveryFormIsAFrenchAdjectiveOfTheRightGenderAndNumber) {
    ASSERT_TRUE(Dictionary().IsAdjective("grand"))
        << "the French dictionary did not load from " << FLEXALIA_FRENCH_AFF;
    std::string failures;
    int failed = 0;
    std::map<std::string, std::string> exceptionsUsed; // per entry, the forms that needed one
    std::unique_ptr<TAnalysisJudge> analysis;          // loaded for a form to tell of only
    for (const TAdjective& entry : Delivered().List) {
        const TForms forms = InflectAdjective(entry);
        const std::array<TFormVerdict, 4> verdicts = Dictionary().Judge(entry, forms);
        const std::array<std::string, 4> given{entry.MS, forms.FS, forms.MP, forms.FP};
        std::string faults;
        std::string& exceptions = exceptionsUsed[entry.MS];
        for (std::size_t i = 0; i < kSlots.size(); ++i) {
            const TSlot& slot = kSlots[i];
            if (!verdicts[i].Attested) {
                if (!analysis) {
                    analysis = std::make_unique<TAnalysisJudge>();
                }
                faults += "    " + std::string(slot.Label) + " \"" + given[i] + "\" is not a " +
                          std::string(slot.Gender.substr(3)) + " " +
                          std::string(slot.Number.substr(3)) + " adjective of \"" + entry.MS +
                          "\"; the dictionary says:" + analysis->Describe(given[i]) + "\n";
            }
            if (verdicts[i].ByException) {
                exceptions += " " + std::string(slot.Label);
            }
        }
        if (!faults.empty()) {
            ++failed;
            failures += Show(entry, forms) + "\n" + faults;
        }
    }
    EXPECT_EQ(failed, 0) << failures;
    // An exception that is no longer needed for a form would hide a later mistake in it. One for
    // a word that the list cannot hold, as no code gives its feminine, lets suggest name it.
    for (const TLemmaException& exception : LemmaExceptions()) {
        if (!exceptionsUsed.contains(std::string(exception.MS))) {
            const TSuggestion suggestion = Suggest(Dictionary(), std::string(exception.MS));
            EXPECT_EQ(suggestion.Kind, TSuggestion::TKind::NoPairFits) << exception.MS;
            EXPECT_NE(suggestion.DictionaryForms.FS.find(exception.Lemma), std::string::npos)
                << exception.MS << ": the exception (" << exception.Reason << ") is not needed";
            continue;
        }
        std::istringstream labels{std::string(exception.Forms)};
        for (std::string label; labels >> label;) {
            EXPECT_TRUE(NamesLabel(exceptionsUsed[std::string(exception.MS)], label))
                << exception.MS << " " << label << ": the exception (" << exception.Reason
                << ") is not needed";
        }
    }
}

} // namespace
