// SPDX-License-Identifier: GPL-3.0-or-later
// The rule named beside each form: one per branch of the cascade, each taught in the section
// of the delivered grammar help that it names, and never a different form from the forms alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "data/adjectives.h"
#include "explanation/helpsection.h"
#include "inflection/endings.h"
#include "inflection/inflect.h"
#include "inflection/rules.h"
#include "inflection/wordtables.h"
#include "text/decode.h"

namespace flexalia {

void PrintTo(TRule rule, std::ostream* os) {
    *os << RuleInfo(rule).Name;
}

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::vector<std::string>& HelpLines() {
    static const std::vector<std::string> lines =
        DecodeLines(ReadFile(std::filesystem::path(FLEXALIA_SHARE) / "help1.txt"));
    return lines;
}

// The text of a section, from its heading up to the next heading, with every run of blanks
// made one blank.
std::string SectionText(std::string_view section) {
    const std::vector<std::string>& lines = HelpLines();
    const std::optional<std::size_t> first = HelpSectionLine(lines, section);
    if (!first)
        return {};
    std::string text;
    for (std::size_t i = *first; i < lines.size(); ++i) {
        if (i > *first && !lines[i].empty() && lines[i][0] >= '1' && lines[i][0] <= '9')
            break;
        for (char c : lines[i] + " ")
            if (c != ' ' || (!text.empty() && text.back() != ' '))
                text += c;
    }
    return text;
}

TEST(HelpSections, EveryRuleNamesASectionOfTheDeliveredGrammarHelp) {
    for (const TRuleInfo& info : Rules()) {
        SCOPED_TRACE(std::string(info.Name));
        if (info.Rule == TRule::NoRule) {
            EXPECT_EQ(info.Section, "") << "no rule is taught";
            continue;
        }
        EXPECT_TRUE(HelpSectionLine(HelpLines(), info.Section).has_value()) << info.Section;
    }
}

TEST(HelpSections, FoundByTheirHeadingOnly) {
    const std::vector<std::string> lines{"1. LE FÉMININ",         "1.1 La règle",
                                         "    voir 1.2 plus bas", "1.20 Autre",
                                         "1.2 Les terminaisons",  "3. FIN"};
    EXPECT_EQ(HelpSectionLine(lines, "1.1"), 1u);
    EXPECT_EQ(HelpSectionLine(lines, "1.2"), 4u); // not the reference, not "1.20"
    EXPECT_EQ(HelpSectionLine(lines, "3"), 5u);
    EXPECT_EQ(HelpSectionLine(lines, "1"), 0u);
    EXPECT_EQ(HelpSectionLine(lines, "4.1"), std::nullopt);
    EXPECT_EQ(HelpSectionLine(lines, ""), std::nullopt);
}

TEST(RuleSentence, SaysTheWordItsFormAndTheRule) {
    EXPECT_EQ(RuleSentence(TRule::FemF, "actif", "active"),
              "actif → active : les adjectifs en -f font leur féminin en -ve");
    EXPECT_EQ(RuleSentence(TRule::NoRule, "brun", "").rfind("brun → (forme vide) : ", 0), 0u);
}

// One branch of the cascade: an entry, the rules of its three forms, and the example of the
// grammar help (blanks made single) that the section of one form's rule must hold.
struct RowCase {
    std::string name;
    TAdjective entry;
    TRule FS, MP, FP;
    TEnding cited; // the form whose section holds the example
    std::string example;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.entry.MS << ' ' << c.entry.FemCode << ' ' << c.entry.PlurCode;
}

class RuleRow : public testing::TestWithParam<RowCase> {};

TEST_P(RuleRow, NamesTheRuleOfEachForm) {
    const RowCase& c = GetParam();
    const TInflection inflection = InflectWithRules(c.entry);
    EXPECT_EQ(inflection.Rules.FS, c.FS);
    EXPECT_EQ(inflection.Rules.MP, c.MP);
    EXPECT_EQ(inflection.Rules.FP, c.FP);
    const TForms forms = InflectAdjective(c.entry);
    EXPECT_EQ(inflection.Forms.FS, forms.FS);
    EXPECT_EQ(inflection.Forms.MP, forms.MP);
    EXPECT_EQ(inflection.Forms.FP, forms.FP);

    // "L" is "R" under another letter, rules included.
    TAdjective alias = c.entry;
    alias.FemCode = alias.FemCode == kRuleCode ? kRuleCodeAlias : alias.FemCode;
    alias.PlurCode = alias.PlurCode == kRuleCode ? kRuleCodeAlias : alias.PlurCode;
    const TInflection same = InflectWithRules(alias);
    EXPECT_EQ(same.Rules.FS, c.FS);
    EXPECT_EQ(same.Rules.MP, c.MP);

    if (!c.example.empty()) {
        const TByEnding<TRule> rules{{c.FS, c.MP, c.FP}};
        const std::string_view section = RuleInfo(rules[c.cited]).Section;
        EXPECT_NE(SectionText(section).find(c.example), std::string::npos)
            << "section " << section << " does not show " << c.example;
    }
}

std::string RowName(const testing::TestParamInfo<RowCase>& info) {
    return info.param.name;
}

using enum TRule;
constexpr TEnding kFS = TEnding::FS;
constexpr TEnding kMP = TEnding::MP;
constexpr TEnding kFP = TEnding::FP;

const std::vector<RowCase> kRows{
    // Invariable codes.
    {"I", {"bien", 'I', '-'}, Invariable, Invariable, Invariable, kFS, "une fille bien"},
    {"N_other",
     {"marron", 'N', '-'},
     InvariableColour,
     InvariableColour,
     InvariableColour,
     kFS,
     "des yeux marron"},
    {"N_rose",
     {"rose", 'N', 'R'},
     ColourFeminine,
     ColourPlural,
     FemPlural,
     kFS,
     "rose → rose, roses, roses"},
    {"N_fauve",
     {"fauve", 'N', '-'},
     ColourFeminine,
     ColourPlural,
     FemPlural,
     kMP,
     "fauve → fauve, fauves, fauves"},
    {"N_mauve",
     {"mauve", 'N', '?'},
     ColourFeminine,
     ColourPlural,
     FemPlural,
     kFS,
     "mauve → mauve, mauves, mauves"},
    {"I_rose", {"rose", 'I', '-'}, Invariable, Invariable, Invariable, kFS, ""},
    // Regular feminine and plural, and the feminine plural.
    {"regular", {"petit", '-', '-'}, FemRegular, PlurRegular, FemPlural, kFS, "petit → petite"},
    {"regular_plural",
     {"petit", '-', '-'},
     FemRegular,
     PlurRegular,
     FemPlural,
     kMP,
     "petit → petits"},
    {"final_acute", {"âgé", '-', '-'}, FemRegular, PlurRegular, FemPlural, kFS, "âgé → âgée"},
    {"ends_in_e", {"jeune", '-', '-'}, FemEndsInE, PlurRegular, FemPlural, kFS, "jeune → jeune"},
    {"fem_plural", {"heureux", 'R', 'R'}, FemX, PlurX, FemPlural, kFP, "heureuse → heureuses"},
    // The feminine rows, in their order.
    {"r1_x", {"heureux", 'R', 'R'}, FemX, PlurX, FemPlural, kFS, "heureux → heureuse"},
    {"r2_f", {"actif", 'R', '-'}, FemF, PlurRegular, FemPlural, kFS, "actif → active"},
    {"r3_eau", {"beau", 'R', 'R'}, FemEau, PlurEau, FemPlural, kFS, "beau → belle"},
    {"r4_ou", {"fou", 'R', '-'}, FemOu, PlurRegular, FemPlural, kFS, "fou → folle"},
    {"r5_er", {"premier", 'R', '-'}, FemEr, PlurRegular, FemPlural, kFS, "premier → première"},
    {"r6_g", {"long", 'R', '-'}, FemG, PlurRegular, FemPlural, kFS, "long → longue"},
    {"r7_trice",
     {"créateur", 'R', '-'},
     FemTrice,
     PlurRegular,
     FemPlural,
     kFS,
     "créateur → créatrice"},
    {"r7_teuse",
     {"menteur", 'R', '-'},
     FemTeuse,
     PlurRegular,
     FemPlural,
     kFS,
     "menteur → menteuse"},
    {"r8_eure", {"majeur", 'R', '-'}, FemEure, PlurRegular, FemPlural, kFS, "majeur → majeure"},
    {"r8_eresse",
     {"vengeur", 'R', '-'},
     FemEresse,
     PlurRegular,
     FemPlural,
     kFS,
     "vengeur → vengeresse"},
    {"r8_euse",
     {"trompeur", 'R', '-'},
     FemEuse,
     PlurRegular,
     FemPlural,
     kFS,
     "trompeur → trompeuse"},
    {"r9_che", {"blanc", 'R', '-'}, FemChe, PlurRegular, FemPlural, kFS, "blanc → blanche"},
    {"r9_que", {"public", 'R', '-'}, FemQue, PlurRegular, FemPlural, kFS, "public → publique"},
    {"r10_el", {"cruel", 'R', '-'}, FemDoubled, PlurRegular, FemPlural, kFS, "cruel → cruelle"},
    {"r10_il", {"gentil", 'R', '-'}, FemDoubled, PlurRegular, FemPlural, kFS, "gentil → gentille"},
    {"r10_ul", {"nul", 'R', '-'}, FemDoubled, PlurRegular, FemPlural, kFS, "nul → nulle"},
    {"r10_en", {"ancien", 'R', '-'}, FemDoubled, PlurRegular, FemPlural, kFS, "ancien → ancienne"},
    {"r10_on", {"bon", 'R', '-'}, FemDoubled, PlurRegular, FemPlural, kFS, "bon → bonne"},
    {"r11_sse", {"gros", 'R', 'R'}, FemSse, PlurS, FemPlural, kFS, "gros → grosse"},
    {"r11_se", {"gris", 'R', 'R'}, FemSe, PlurS, FemPlural, kFS, "gris → grise"},
    {"r11_otte", {"sot", 'R', '-'}, FemOtte, PlurRegular, FemPlural, kFS, "sot → sotte"},
    {"r11_ote", {"idiot", 'R', '-'}, FemOte, PlurRegular, FemPlural, kFS, "idiot → idiote"},
    {"r12_ete", {"complet", 'R', '-'}, FemEte, PlurRegular, FemPlural, kFS, "complet → complète"},
    {"r12_ette", {"muet", 'R', '-'}, FemEtte, PlurRegular, FemPlural, kFS, "muet → muette"},
    {"r13_trema", {"aigu", 'R', '-'}, FemTrema, PlurRegular, FemPlural, kFS, "aigu → aiguë"},
    {"r13_ue", {"têtu", 'R', '-'}, FemUe, PlurRegular, FemPlural, kFS, "têtu → têtue"},
    // Earlier rows win: "-eau" and "-ou" never reach row 13, nor "-teur" row 8.
    {"eau_not_u", {"nouveau", 'R', 'R'}, FemEau, PlurEau, FemPlural, kFS, "nouveau → nouvelle"},
    {"teur_not_eur",
     {"directeur", 'R', '-'},
     FemTrice,
     PlurRegular,
     FemPlural,
     kFS,
     "directeur → directrice"},
    // The plural rows.
    {"p1_s", {"gris", 'R', 'R'}, FemSe, PlurS, FemPlural, kMP, "gris → gris"},
    {"p2_x", {"heureux", 'R', 'R'}, FemX, PlurX, FemPlural, kMP, "heureux → heureux"},
    {"p3_eau", {"beau", 'R', 'R'}, FemEau, PlurEau, FemPlural, kMP, "beau → beaux"},
    {"p4_als", {"fatal", '-', 'R'}, FemRegular, PlurAls, FemPlural, kMP, "fatal → fatals"},
    {"p4_aux", {"national", '-', 'R'}, FemRegular, PlurAux, FemPlural, kMP, "national → nationaux"},
    // The irregular feminines, with the plural of their own code.
    {"E_grec", {"grec", 'E', '-'}, FemException, PlurRegular, FemPlural, kFS, "grec → grecque"},
    {"E_vieux", {"vieux", 'E', 'R'}, FemException, PlurX, FemPlural, kFS, "vieux → vieille"},
    // Codes that do not fit the word: no rule, and FP "s" stands on no feminine.
    {"none_fem_row", {"brun", 'R', '-'}, NoRule, PlurRegular, NoRule, kFS, ""},
    {"none_plural_row", {"brun", '-', 'R'}, FemRegular, NoRule, FemPlural, kFS, ""},
    {"none_E_not_a_key", {"petit", 'E', '-'}, NoRule, PlurRegular, NoRule, kFS, ""},
    {"none_unknown_codes", {"petit", '?', 'e'}, NoRule, NoRule, NoRule, kFS, ""},
    {"none_empty_invariable", {"", 'I', '-'}, NoRule, PlurRegular, NoRule, kFS, ""},
};

INSTANTIATE_TEST_SUITE_P(Cascade, RuleRow, testing::ValuesIn(kRows), RowName);

TEST(RuleRows, CoverEveryRule) {
    std::set<TRule> named;
    for (const RowCase& c : kRows)
        named.insert({c.FS, c.MP, c.FP});
    for (const TRuleInfo& info : Rules())
        EXPECT_TRUE(named.count(info.Rule)) << info.Name << " is walked by no row";
}

// Every word of the tables gets the rule of its table.
TEST(RuleRows, EveryTableWordNamesItsTable) {
    const auto check = [](auto table, char fem, char plur, TRule TRules::*form, TRule rule) {
        for (std::string_view word : table) {
            SCOPED_TRACE(std::string(word));
            EXPECT_EQ(InflectWithRules({std::string(word), fem, plur}).Rules.*form, rule);
        }
    };
    check(TriceWords, 'R', '-', &TRules::FS, FemTrice);
    check(EureWords, 'R', '-', &TRules::FS, FemEure);
    check(EresseWords, 'R', '-', &TRules::FS, FemEresse);
    check(CheWords, 'R', '-', &TRules::FS, FemChe);
    check(EteWords, 'R', '-', &TRules::FS, FemEte);
    check(TremaWords, 'R', '-', &TRules::FS, FemTrema);
    check(AlsWords, '-', 'R', &TRules::MP, PlurAls);
    check(VariableColours, 'N', '-', &TRules::FS, ColourFeminine);
    for (std::string_view word : DoubledFinalWords) {
        SCOPED_TRACE(std::string(word));
        const TRule rule = InflectWithRules({std::string(word), 'R', '-'}).Rules.FS;
        EXPECT_EQ(rule, word.ends_with("s") ? FemSse : FemOtte);
    }
    for (const TFemException& pair : FemExceptions) {
        SCOPED_TRACE(std::string(pair.MS));
        EXPECT_EQ(InflectWithRules({std::string(pair.MS), 'E', '-'}).Rules.FS, FemException);
    }
}

void ExpectSameForms(const TAdjective& entry) {
    const TInflection inflection = InflectWithRules(entry);
    const TForms forms = InflectAdjective(entry);
    EXPECT_EQ(inflection.Forms.FS, forms.FS);
    EXPECT_EQ(inflection.Forms.MP, forms.MP);
    EXPECT_EQ(inflection.Forms.FP, forms.FP);
    // No rule exactly where no form is given: every rule gives some text.
    EXPECT_EQ(inflection.Rules.FS == NoRule, forms.FS.empty());
    EXPECT_EQ(inflection.Rules.MP == NoRule, forms.MP.empty());
}

TEST(RulesAndForms, AgreeOnTheDeliveredList) {
    TAdjectives list;
    int32_t count = 0;
    int32_t irregCount = 0;
    ReadAdjectivesFrom(std::string(FLEXALIA_SHARE) + "/adjectifs.txt", list, count, irregCount);
    ASSERT_GT(count, 0);
    for (const TAdjective& entry : list) {
        SCOPED_TRACE(entry.MS);
        ExpectSameForms(entry);
        // The delivered list gives every word codes that fit it.
        const TRules rules = InflectWithRules(entry).Rules;
        EXPECT_NE(rules.FS, NoRule);
        EXPECT_NE(rules.MP, NoRule);
        EXPECT_NE(rules.FP, NoRule);
    }
}

// The fuzz target's inputs: the feminine code, the plural code, then the word's bytes.
TEST(RulesAndForms, AgreeOnTheFuzzCorpus) {
    int inputs = 0;
    for (const auto& file : std::filesystem::directory_iterator(
             std::filesystem::path(FLEXALIA_FUZZ_CORPUS) / "fuzz_inflect")) {
        const std::string bytes = ReadFile(file.path());
        SCOPED_TRACE(file.path().filename().string());
        if (bytes.size() < 2)
            continue;
        ExpectSameForms({bytes.substr(2), bytes[0], bytes[1]});
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

} // namespace
} // namespace flexalia
