// SPDX-License-Identifier: GPL-3.0-or-later

// The delivered adjectifs.txt is the program's answer key: a wrong form teaches a mistake.
// Every form it yields is judged here by a French dictionary that nobody here wrote.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/adjectives.h"
#include "inflection/inflect.h"
#include "testutil.h"
#include "tools/dictionary.h"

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
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Dictionary().Judge(c.Entry, c.Forms).Faults, "") << Show(c.Entry, c.Forms);
    }
}

TEST(DictionaryJudge, RejectsWrongForms) {
    struct TCase {
        TAdjective Entry;
        TForms Forms;
        std::string_view Faulty; // the label of the form that must be named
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
    };
    for (const TCase& c : cases) {
        const std::string faults = Dictionary().Judge(c.Entry, c.Forms).Faults;
        if (c.Faulty.empty()) {
            EXPECT_EQ(faults, "") << Show(c.Entry, c.Forms);
        } else {
            EXPECT_NE(faults.find("    " + std::string(c.Faulty) + " "), std::string::npos)
                << Show(c.Entry, c.Forms) << "\n"
                << faults;
        }
    }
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
    for (const TAdjective& entry : Delivered().List) {
        const TForms forms = InflectAdjective(entry);
        const TJudgement judgement = Dictionary().Judge(entry, forms);
        if (!judgement.Faults.empty()) {
            ++failed;
            failures += Show(entry, forms) + "\n" + judgement.Faults;
        }
        exceptionsUsed[entry.MS] += judgement.FormsWithException;
    }
    EXPECT_EQ(failed, 0) << failures;
    // An exception that is no longer needed for a form would hide a later mistake in it.
    for (const TLemmaException& exception : LemmaExceptions()) {
        std::istringstream labels{std::string(exception.Forms)};
        for (std::string label; labels >> label;) {
            EXPECT_TRUE(NamesLabel(exceptionsUsed[std::string(exception.MS)], label))
                << exception.MS << " " << label << ": the exception (" << exception.Reason
                << ") is not needed";
        }
    }
}

} // namespace
