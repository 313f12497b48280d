// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "inflection/inflect.h"

using namespace std::string_literals;

namespace flexalia {
namespace {

// One entry and the three forms it must give.
struct Case {
    // Ends up in the test's name through CaseName, so within one group it must be unique, not
    // empty and made of ASCII letters, digits and underscores only; GoogleTest rejects other
    // names.
    std::string name;
    std::string MS;
    // Handed to InflectAdjective as it stands. Any byte may appear here: the groups below also use
    // '\0', '\xC3' and lower-case letters, which must select nothing.
    char FemCode;
    char PlurCode;
    // The three expected forms are compared byte for byte, so accents count in their UTF-8
    // encoding and a missing form has to be told apart from an unchanged word.
    std::string FS;
    std::string MP;
    std::string FP;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failure would show the struct as raw bytes; with it the row for "beau" reads "beau"
// R -. The expected forms are left out because the failing EXPECT_EQ prints them.
void PrintTo(const Case& c, std::ostream* os) {
    *os << '"' << c.MS << "\" " << c.FemCode << ' ' << c.PlurCode;
}

// A word coded "R" for its feminine and "-" for its plural.
Case Fem(std::string name, std::string ms, std::string fs) {
    // The "-" plural appends "s" without looking at the ending, so "heureux" is expected to give
    // "heureuxs" here. It must be built before ms is moved from in the return line.
    std::string mp = ms + "s";
    // The feminine plural follows the feminine singular and not the masculine plural: "belle"
    // gives "belles". Where a row expects no feminine, what remains is the bare "s".
    std::string fp = fs + "s";
    // Moving is fine at this point because mp and fp already hold their own text. The order
    // follows the fields of Case; the two codes are both char, so swapping them would still
    // compile.
    return {std::move(name), std::move(ms), 'R', '-', std::move(fs), std::move(mp), std::move(fp)};
}

// A word coded "-" for its feminine and "R" for its plural.
Case Plur(std::string name, std::string ms, std::string mp) {
    // The "-" feminine keeps a final "e" and otherwise appends one: "gris" gives "grise". The test
    // looks at the last byte only, so a final "é", whose last byte is 0xA9, would gain an "e".
    std::string fs = ms.ends_with('e') ? ms : ms + "e";
    // Built from fs, so the "R" plural has no influence on it: "national" has the plural
    // "nationaux" but the feminine plural "nationales".
    std::string fp = fs + "s";
    return {std::move(name), std::move(ms), '-', 'R', std::move(fs), std::move(mp), std::move(fp)};
}

// A word coded "E" (its plural regular) with the feminine the exceptions table pairs it with.
Case Exc(std::string name, std::string ms, std::string fs) {
    // Fem already works out both plurals for the "-" plural code, so only the feminine code is
    // left to change. For "grec" and "grecque" that gives "grecs" and "grecques"; for "vieux" it
    // gives "vieuxs", as "-" does not know about a final "x".
    Case c = Fem(std::move(name), std::move(ms), std::move(fs));
    c.FemCode = 'E';
    return c;
}

// Holds no state of its own. Each row of each FLEXALIA_CASES group below becomes a separate test
// on this class, so one failing word does not hide the others.
class InflectCase : public testing::TestWithParam<Case> {};

// Every group runs through this one body, so a new rule needs only new rows. A check added here
// applies to all of them, the broken UTF-8 and the empty word included.
TEST_P(InflectCase, GivesTheThreeForms) {
    const Case& c = GetParam();
    // The braces fill the entry in the order word, feminine code, plural code. The call takes
    // nothing but these three, so rows do not influence one another.
    const TForms forms = InflectAdjective({c.MS, c.FemCode, c.PlurCode});
    // EXPECT rather than ASSERT: the forms are made in stages, and seeing all three at once shows
    // whether only the plural went wrong or also the feminine it might come from.
    EXPECT_EQ(forms.FS, c.FS);
    EXPECT_EQ(forms.MP, c.MP);
    EXPECT_EQ(forms.FP, c.FP);

    // "L" selects exactly the rules of "R", in either code.
    const char fem = c.FemCode == 'R' ? 'L' : c.FemCode;
    // Each code is replaced independently, so 'R' with '-' is tried again as 'L' with '-', and 'R'
    // with 'R' as 'L' with 'L'. A lower-case 'r' is left alone, since it is not the same code.
    const char plur = c.PlurCode == 'R' ? 'L' : c.PlurCode;
    // Rows without an 'R' would only repeat the call above, so they run once.
    if (fem != c.FemCode || plur != c.PlurCode) {
        const TForms same = InflectAdjective({c.MS, fem, plur});
        // Compared with the expected form rather than with the first result, so a mistake shared
        // by both codes still fails here. The note tells the two runs apart in the output.
        EXPECT_EQ(same.FS, c.FS) << "with L";
        EXPECT_EQ(same.MP, c.MP) << "with L";
        EXPECT_EQ(same.FP, c.FP) << "with L";
    }
}

// GoogleTest calls this for each row when it registers the tests, and appends the result to the
// group and test name. The same word can therefore stand in several groups, such as "vieux" or
// "directeur", as long as the names within one group differ.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// The preprocessor does not treat braces as grouping, so every comma in a list splits it into
// further macro arguments. Taking them as "..." and putting them back with __VA_ARGS__ restores
// the list. ValuesIn copies the rows, so the temporary vector need not outlive the call. The group
// name has to be new for each use, as it becomes the prefix of the tests.
#define FLEXALIA_CASES(group, ...)                                                                 \
    INSTANTIATE_TEST_SUITE_P(group, InflectCase, testing::ValuesIn(std::vector<Case> __VA_ARGS__), \
                             CaseName)

// The number after "r" in a name is the row of the feminine rules that should decide. Each row
// swaps or extends the ending: "neuf" loses "f" and gains "ve", "beau" turns "eau" into "elle",
// and row 10 doubles the last consonant, as in "bon" and "bonne". Since Fem uses the "-" plural,
// the plurals expected here are always the word or its feminine plus "s".
FLEXALIA_CASES(FeminineRows, {
                                 Fem("r1_heureux", "heureux", "heureuse"),
                                 Fem("r1_jaloux", "jaloux", "jalouse"),
                                 Fem("r2_neuf", "neuf", "neuve"),
                                 Fem("r3_beau", "beau", "belle"),
                                 Fem("r3_nouveau", "nouveau", "nouvelle"),
                                 Fem("r4_fou", "fou", "folle"),
                                 Fem("r4_mou", "mou", "molle"),
                                 Fem("r5_cher", "cher", "chère"),
                                 Fem("r5_leger", "léger", "légère"),
                                 Fem("r6_long", "long", "longue"),
                                 Fem("r7_menteur", "menteur", "menteuse"),
                                 Fem("r8_trompeur", "trompeur", "trompeuse"),
                                 Fem("r9_public", "public", "publique"),
                                 Fem("r10_cruel", "cruel", "cruelle"),
                                 Fem("r10_gentil", "gentil", "gentille"),
                                 Fem("r10_nul", "nul", "nulle"),
                                 Fem("r10_ancien", "ancien", "ancienne"),
                                 Fem("r10_bon", "bon", "bonne"),
                                 Fem("r11_gris", "gris", "grise"),
                                 Fem("r11_idiot", "idiot", "idiote"),
                                 Fem("r12_muet", "muet", "muette"),
                                 Fem("r13_bleu", "bleu", "bleue"),
                             });

// Where a word has the endings of two rows, the earlier row decides.
FLEXALIA_CASES(RowOverlaps,
               {
                   // Row 1 takes -eux and -oux, even for words that the exceptions table knows.
                   Fem("eux_row1", "vieux", "vieuse"),
                   Fem("oux_row1", "doux", "douse"),
                   // "-eau" and "-ou" end in "u" too; rows 3 and 4 come before row 13.
                   Fem("eau_before_u", "jumeau", "jumelle"),
                   Fem("ou_before_u", "andalou", "andalolle"),
                   // Row 7 comes before row 8, so "-teur" never reaches the "-eur" tables.
                   Fem("teur_before_eur", "directeur", "directrice"),
                   // Row 10 matches on its own letters only: "-al" is not "-el".
                   Fem("al_fits_no_row", "normal", ""),
                   // Row 11 takes "-ot" and row 12 "-et": neither reaches the other's table.
                   Fem("ot_not_et", "sot", "sotte"),
                   Fem("et_not_ot", "net", "nette"),
                   // Plural row 2 before row 3: a word in "-eaux" keeps its "x" and gains nothing.
                   Plur("plural_x_before_eau", "beaux", "beaux"),
               });

// With "R" as plural code, a final "s" or "x" stays as it is, "eau" gains an "x" and "al" becomes
// "aux". A word that fits none of these does not fall back on the regular "s": "petit" has no
// plural here. The feminine comes from "-", which is why "heureux" is expected with "heureuxe" and
// "heureuxes".
FLEXALIA_CASES(PluralRows, {
                               Plur("p1_gris", "gris", "gris"),
                               Plur("p1_bas", "bas", "bas"),
                               Plur("p2_heureux", "heureux", "heureux"),
                               Plur("p2_vieux", "vieux", "vieux"),
                               Plur("p3_beau", "beau", "beaux"),
                               Plur("p4_national", "national", "nationaux"),
                               Plur("p_fits_no_row", "petit", ""),
                           });

// The code decides whether the exceptions count, not the word. Under "E" the word "doux" gives
// "douce" and "andalou" gives "andalouse", while the same words under "R" in RowOverlaps give
// "douse" and "andalolle". The keys are matched whole, accents included.
FLEXALIA_CASES(FemExceptionsTable, {
                                       Exc("andalou", "andalou", "andalouse"),
                                       Exc("benin", "bénin", "bénigne"),
                                       Exc("coi", "coi", "coite"),
                                       Exc("doux", "doux", "douce"),
                                       Exc("faux", "faux", "fausse"),
                                       Exc("favori", "favori", "favorite"),
                                       Exc("frais", "frais", "fraîche"),
                                       Exc("grec", "grec", "grecque"),
                                       Exc("roux", "roux", "rousse"),
                                       Exc("sec", "sec", "sèche"),
                                       Exc("tiers", "tiers", "tierce"),
                                       Exc("vieux", "vieux", "vieille"),
                                   });

// Here the code is still "R", but a list of words overrides the ending the row would give. "bas"
// becomes "basse" where "gris" becomes "grise"; "créateur" becomes "créatrice" where "menteur"
// becomes "menteuse"; "blanc" becomes "blanche" where "public" becomes "publique". Words must
// match in full: "quiet" and "inquiet" are tested apart, and "mineur" takes the plain "-euse"
// although it resembles "majeur".
FLEXALIA_CASES(FeminineWordTables, {
                                       Fem("doubled_bas", "bas", "basse"),
                                       Fem("doubled_gras", "gras", "grasse"),
                                       Fem("doubled_gros", "gros", "grosse"),
                                       Fem("doubled_las", "las", "lasse"),
                                       Fem("doubled_metis", "métis", "métisse"),
                                       Fem("doubled_sot", "sot", "sotte"),
                                       Fem("doubled_boulot", "boulot", "boulotte"),
                                       Fem("trice_accelerateur", "accélérateur", "accélératrice"),
                                       Fem("trice_accusateur", "accusateur", "accusatrice"),
                                       Fem("trice_calculateur", "calculateur", "calculatrice"),
                                       Fem("trice_createur", "créateur", "créatrice"),
                                       Fem("trice_directeur", "directeur", "directrice"),
                                       Fem("trice_protecteur", "protecteur", "protectrice"),
                                       Fem("eure_majeur", "majeur", "majeure"),
                                       Fem("eure_mineur_is_not_listed", "mineur", "mineuse"),
                                       Fem("eresse_vengeur", "vengeur", "vengeresse"),
                                       Fem("ete_complet", "complet", "complète"),
                                       Fem("ete_concret", "concret", "concrète"),
                                       Fem("ete_desuet", "désuet", "désuète"),
                                       Fem("ete_discret", "discret", "discrète"),
                                       Fem("ete_incomplet", "incomplet", "incomplète"),
                                       Fem("ete_indiscret", "indiscret", "indiscrète"),
                                       Fem("ete_inquiet", "inquiet", "inquiète"),
                                       Fem("ete_replet", "replet", "replète"),
                                       Fem("ete_secret", "secret", "secrète"),
                                       Fem("ete_quiet", "quiet", "quiète"),
                                       Fem("che_blanc", "blanc", "blanche"),
                                       Fem("che_franc", "franc", "franche"),
                                       Fem("trema_exigu", "exigu", "exiguë"),
                                       Fem("trema_contigu", "contigu", "contiguë"),
                                       Fem("trema_aigu", "aigu", "aiguë"),
                                       Fem("trema_ambigu", "ambigu", "ambiguë"),
                                   });

// These words end in "al" but only gain an "s" under "R", against "national" and "nationaux" in
// PluralRows. The word list therefore has to be consulted before the ending is replaced. The
// feminine is regular, so "naval" is expected with "navale" and "navales".
FLEXALIA_CASES(AlsWordsTable, {
                                  Plur("austral", "austral", "australs"),
                                  Plur("bancal", "bancal", "bancals"),
                                  Plur("fatal", "fatal", "fatals"),
                                  Plur("final", "final", "finals"),
                                  Plur("natal", "natal", "natals"),
                                  Plur("naval", "naval", "navals"),
                                  Plur("banal", "banal", "banals"),
                              });

// The rows are written in full because both helpers add endings, which an invariable word must not
// get. The row "N_rose_R" is also run with 'L' as its plural code, and the colours have to agree
// there too.
FLEXALIA_CASES(InvariableCodes,
               {
                   // The three colours agree regularly under "N", whatever their plural code.
                   {"N_rose_dash", "rose", 'N', '-', "rose", "roses", "roses"},
                   {"N_rose_R", "rose", 'N', 'R', "rose", "roses", "roses"},
                   {"N_fauve_I", "fauve", 'N', 'I', "fauve", "fauves", "fauves"},
                   {"N_mauve_unknown", "mauve", 'N', '?', "mauve", "mauves", "mauves"},
                   // Any other word under "N", and every word under "I", stays as it is.
                   {"N_marron", "marron", 'N', '-', "marron", "marron", "marron"},
                   {"N_capital_Rose", "Rose", 'N', '-', "Rose", "Rose", "Rose"},
                   {"I_rose", "rose", 'I', '-', "rose", "rose", "rose"},
                   {"I_chic_R", "chic", 'I', 'R', "chic", "chic", "chic"},
                   {"I_plural_not_consulted", "kaki", 'I', '\x01', "kaki", "kaki", "kaki"},
               });

// "E" settles the feminine only. The plural still follows its own code, so "vieux" stays "vieux"
// under "R" while "grec" takes an "s" under "-". The feminine plural is the exception plus "s", as
// in "vieilles". A word that is not a key, or that differs from one by a capital, gets no regular
// feminine in its place.
FLEXALIA_CASES(OwnPluralCode, {
                                  {"E_vieux_R", "vieux", 'E', 'R', "vieille", "vieux", "vieilles"},
                                  {"E_grec_dash", "grec", 'E', '-', "grecque", "grecs", "grecques"},
                                  {"E_not_a_key", "petit", 'E', '-', "", "petits", "s"},
                                  {"E_capital_key", "Grec", 'E', '-', "", "Grecs", "s"},
                              });

// With "-" twice, no ending is examined except a final unaccented lower-case "e", which is not
// doubled. The plural always gains an "s", even after "s" or "x", and the feminine plural is the
// feminine plus "s": "aîné" gives "aînée", then "aînées".
FLEXALIA_CASES(RegularForms,
               {
                   {"final_e_kept", "rapide", '-', '-', "rapide", "rapides", "rapides"},
                   {"final_e_acute_takes_e", "aîné", '-', '-', "aînée", "aînés", "aînées"},
                   {"final_e_grave_takes_e", "è", '-', '-', "èe", "ès", "èes"},
                   {"final_s_gives_ss", "gris", '-', '-', "grise", "griss", "grises"},
                   {"final_x_gives_xs", "heureux", '-', '-', "heureuxe", "heureuxs", "heureuxes"},
                   {"capital_E_takes_e", "RAPIDE", '-', '-', "RAPIDEe", "RAPIDEs", "RAPIDEes"},
               });

// Cutting an ending must neither run past the start of a short word nor refuse a word of exactly
// that length. "teur" is cut down to nothing and gives "teuse". "au" is one letter too short for
// "eau" and moves on to the row for "u", which gives "aue"; "ur" finds no later row at all.
FLEXALIA_CASES(ShortWords, {
                               // A word that is exactly an ending has an empty stem.
                               Fem("exactly_x", "x", "se"),
                               Fem("exactly_f", "f", "ve"),
                               Fem("exactly_eau", "eau", "elle"),
                               Fem("exactly_ou", "ou", "olle"),
                               Fem("exactly_er", "er", "ère"),
                               Fem("exactly_teur", "teur", "teuse"),
                               Fem("exactly_eur", "eur", "euse"),
                               Fem("exactly_c", "c", "que"),
                               Fem("exactly_on", "on", "onne"),
                               Fem("exactly_s", "s", "se"),
                               Fem("exactly_et", "et", "ette"),
                               Fem("exactly_u", "u", "ue"),
                               Plur("plural_exactly_eau", "eau", "eaux"),
                               Plur("plural_exactly_al", "al", "aux"),
                               // Shorter than an ending: "au" is not "-eau", "ur" is not "-eur".
                               Fem("au_is_not_eau", "au", "aue"),
                               Fem("ur_is_not_eur", "ur", ""),
                               Fem("single_letter_no_row", "a", ""),
                               Plur("plural_au_is_not_eau", "au", ""),
                               Plur("plural_l_is_not_al", "l", ""),
                           });

// Letters are compared as they stand, both in words and in codes. A lower-case code selects
// nothing rather than its capital counterpart, so 'r' gives "heureux" no feminine, and the plural
// "heureuxs" comes from '-' alone. In the last row only the plural is lost: "beaue" and "beaues"
// do not depend on it.
FLEXALIA_CASES(CaseMatters, {
                                Fem("capital_HEUREUX", "HEUREUX", ""),
                                Fem("capital_final_letter", "beaU", ""),
                                Plur("plural_capital_BEAU", "BEAU", ""),
                                {"lower_r", "heureux", 'r', '-', "", "heureuxs", "s"},
                                {"lower_l", "heureux", 'l', 'l', "", "", "s"},
                                {"lower_e", "vieux", 'e', '-', "", "vieuxs", "s"},
                                {"lower_i", "chic", 'i', '-', "", "chics", "s"},
                                {"lower_n_colour", "rose", 'n', '-', "", "roses", "s"},
                                {"lower_plural_r", "beau", '-', 'r', "beaue", "", "beaues"},
                            });

// An empty word has no last letter to look at, so "-" simply appends, giving "e", "s" and "es".
// Under 'I' and 'N' it does not stay invariable as "kaki" does: the plural follows its own code,
// an "s" for '-' and nothing for 'R' or '?'.
FLEXALIA_CASES(EmptyWord, {
                              {"regular", "", '-', '-', "e", "s", "es"},
                              {"I_dash", "", 'I', '-', "", "s", "s"},
                              {"N_dash", "", 'N', '-', "", "s", "s"},
                              {"I_R", "", 'I', 'R', "", "", "s"},
                              {"N_unknown", "", 'N', '?', "", "", "s"},
                              {"E_dash", "", 'E', '-', "", "s", "s"},
                              {"R_R", "", 'R', 'R', "", "", "s"},
                          });

// A code without a meaning in its position leaves that form unmade instead of treating the word as
// regular. 'E', 'I' and 'N' have a meaning for the feminine but none for the plural. A byte such
// as '\xC3' can really arrive, because the reader stores the first byte of an accented letter
// standing in a code column. The feminine plural is still extended from a missing feminine, which
// leaves just "s".
FLEXALIA_CASES(CodesSelectingNothing,
               {
                   {"fem_blank", "petit", ' ', '-', "", "petits", "s"},
                   {"fem_nul", "petit", '\0', '-', "", "petits", "s"},
                   {"fem_utf8_lead", "petit", '\xC3', '-', "", "petits", "s"},
                   {"fem_other_letter", "petit", 'X', '-', "", "petits", "s"},
                   {"plural_E", "petit", '-', 'E', "petite", "", "petites"},
                   {"plural_I", "petit", '-', 'I', "petite", "", "petites"},
                   {"plural_N", "petit", '-', 'N', "petite", "", "petites"},
                   {"plural_blank", "petit", '-', ' ', "petite", "", "petites"},
                   {"both", "petit", '?', '?', "", "", "s"},
                   // "R" for a word that fits no feminine row, or no plural row.
                   {"fem_row_none", "brun", 'R', '-', "", "bruns", "s"},
                   {"plural_row_none", "brun", '-', 'R', "brune", "", "brunes"},
               });

// Endings are whole characters: bytes that are not well-formed UTF-8 are characters of their
// own and never join an ASCII ending, nor does a final accented letter count as its base letter.
FLEXALIA_CASES(BrokenUtf8, {
                               Fem("lead_byte_before_x", "\xC3x", "\xC3se"),
                               Fem("lead_byte_before_eau",
                                   "b\xE2"
                                   "eau",
                                   "b\xE2"
                                   "elle"),
                               Fem("continuation_before_ou", "\x80ou", "\x80olle"),
                               Fem("lead_byte_at_end", "heureu\xC3", ""),
                               Fem("continuation_at_end", "heureux\xA9", ""),
                               Fem("nul_byte_inside", "ab\0x"s, "ab\0se"s),
                               Fem("doubled_after_broken_byte",
                                   "\xF0"
                                   "bon",
                                   "\xF0"
                                   "bonne"),
                               Plur("plural_lead_byte_before_al",
                                    "\xC3"
                                    "al",
                                    "\xC3"
                                    "aux"),
                               Plur("plural_stray_byte_after_s", "gris\x80", ""),
                               {"latin1_e_acute_takes_e", "aim\xE9", '-', '-',
                                "aim\xE9"
                                "e",
                                "aim\xE9s",
                                "aim\xE9"
                                "es"},
                               {"half_e_acute_takes_e", "aim\xC3", '-', '-',
                                "aim\xC3"
                                "e",
                                "aim\xC3s",
                                "aim\xC3"
                                "es"},
                               {"e_then_stray_byte", "rapide\xA9", '-', '-',
                                "rapide\xA9"
                                "e",
                                "rapide\xA9s",
                                "rapide\xA9"
                                "es"},
                               {"invariable_keeps_bytes", "\xFF\xFE", 'I', '-', "\xFF\xFE",
                                "\xFF\xFE", "\xFF\xFE"},
                           });

// The stage order and every cut are bounded by the word itself, so words of any length work.
TEST(InflectAdjective, LongWordsKeepTheirStem) {
    // Far longer than any real adjective, so a buffer of fixed size or a limit on the stem would
    // show up as a shortened form.
    const std::string stem(1000, 'a');
    // The word ends in "teur" but is in no word list, so the feminine row replaces the ending and
    // keeps the 1000 letters in front. "R" is also given for the plural, to take the long word
    // through the plural rows.
    const TForms forms = InflectAdjective({stem + "teur", 'R', 'R'});
    EXPECT_EQ(forms.FS, stem + "teuse");
    // None of the plural endings "s", "x", "eau" and "al" fits "teur", so no plural is made.
    EXPECT_EQ(forms.MP, "");
    // Made from the feminine, so it is complete even though the masculine plural is missing.
    EXPECT_EQ(forms.FP, stem + "teuses");
}

} // namespace
} // namespace flexalia
