// SPDX-License-Identifier: GPL-3.0-or-later
// The explanation of an answer: where the learner's text differs from the form, what kind of
// mistake it is, which rule gave the form, and the text the learner reads.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "exercise/exercise.h"
#include "explanation/comparison.h"
#include "explanation/explanation.h"
#include "explanation/spokenanswer.h"
#include "inflection/rules.h"
#include "text/letters.h"

namespace flexalia {

void PrintTo(TRule rule, std::ostream* os) {
    *os << RuleInfo(rule).Name;
}

void PrintTo(TMistakeKind kind, std::ostream* os) {
    *os << static_cast<int>(kind);
}

namespace {

// An entry of the delivered list, one form typed, and what the explanation must find: the
// rule, the kind, the answer and the form with their differing characters marked, and for an
// ending mistake the two endings.
struct Case {
    std::string name;
    TAdjective entry;
    TEnding ending;
    std::string typed;
    TRule rule;
    TMistakeKind kind;
    std::string markedAnswer;
    std::string markedForm;
    std::string typedEnding = {};
    std::string expectedEnding = {};
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.entry.MS << " / \"" << c.typed << '"';
}

class ExplanationCase : public testing::TestWithParam<Case> {};

TEST_P(ExplanationCase, FindsTheRuleTheKindAndTheDifferingCharacters) {
    const Case& c = GetParam();
    TByEnding<bool> ticked{};
    ticked[c.ending] = true;
    TByEnding<std::string> typed;
    typed[c.ending] = c.typed;
    const TExplanation explanation = ExplainAnswer(c.entry, ticked, typed);
    ASSERT_EQ(explanation.Forms.size(), 1u);
    const TFormExplanation& form = explanation.Forms[0];
    EXPECT_EQ(form.Ending, c.ending);
    EXPECT_EQ(form.Rule, c.rule);
    EXPECT_EQ(form.Comparison.Kind, c.kind);
    EXPECT_EQ(form.Right(), c.typed == form.Expected);
    EXPECT_EQ(MarkedText(form.Comparison.AnswerPieces), c.markedAnswer);
    EXPECT_EQ(MarkedText(form.Comparison.ExpectedPieces), c.markedForm);
    EXPECT_EQ(form.Comparison.TypedEnding, c.typedEnding);
    EXPECT_EQ(form.Comparison.ExpectedEnding, c.expectedEnding);

    // The pieces put together are the two texts, whatever was marked.
    std::string answer, expected;
    for (const TPiece& piece : form.Comparison.AnswerPieces)
        answer += piece.Text;
    for (const TPiece& piece : form.Comparison.ExpectedPieces)
        expected += piece.Text;
    EXPECT_EQ(answer, c.typed);
    EXPECT_EQ(expected, form.Expected);
    EXPECT_EQ(form.Comparison.Differences.empty(), form.Right());
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

using enum TRule;
using enum TMistakeKind;
constexpr TEnding kFS = TEnding::FS;
constexpr TEnding kMP = TEnding::MP;

const TAdjective kActif{"actif", 'R', '-'};
const TAdjective kPremier{"premier", 'R', '-'};

INSTANTIATE_TEST_SUITE_P(
    Words, ExplanationCase,
    testing::ValuesIn(std::vector<Case>{
        {"actif", kActif, kFS, "actife", FemF, Ending, "acti[f]e", "acti[v]e", "fe", "ve"},
        {"premier", kPremier, kFS, "premiere", FemEr, Accents, "premi[e]re", "premi[è]re"},
        {"beau", {"beau", 'R', 'R'}, kMP, "beaus", PlurEau, Ending, "beau[s]", "beau[x]", "s", "x"},
        {"national",
         {"national", '-', 'R'},
         kMP,
         "nationals",
         PlurAux,
         Ending,
         "nationa[ls]",
         "nationa[ux]",
         "ls",
         "ux"},
        // The doubled letter is part of the ending that differs.
        {"gentil",
         {"gentil", 'R', '-'},
         kFS,
         "gentile",
         FemDoubled,
         Ending,
         "gentil[]e",
         "gentil[l]e",
         "le",
         "lle"},
        // A short word shares little, and its last letters are still its ending.
        {"short_word_ending",
         {"vif", 'R', '-'},
         TEnding::FP,
         "vifx",
         FemPlural,
         Ending,
         "vi[fx]",
         "vi[ves]",
         "fx",
         "ves"},
        // A short shared beginning is no ending mistake.
        {"grec", {"grec", 'E', '-'}, kFS, "grèque", FemException, Other, "gr[è]que", "gr[ec]que"},
        {"blanc",
         {"blanc", 'R', '-'},
         kFS,
         "blance",
         FemChe,
         Ending,
         "blanc[]e",
         "blanc[h]e",
         "e",
         "he"},
        {"doux",
         {"doux", 'E', 'R'},
         kFS,
         "douse",
         FemException,
         Ending,
         "dou[s]e",
         "dou[c]e",
         "se",
         "ce"},
        {"frais",
         {"frais", 'E', 'R'},
         kFS,
         "fraiche",
         FemException,
         Accents,
         "fra[i]che",
         "fra[î]che"},
        {"rose",
         {"rose", 'N', '-'},
         kFS,
         "rosse",
         ColourFeminine,
         Ending,
         "ros[s]e",
         "ros[]e",
         "sse",
         "se"},
        {"empty", kActif, kFS, "", FemF, Empty, "(vide)", "[active]", "", ""},
        {"blanks_only", kActif, kFS, "  ", FemF, Empty, "[  ]", "[active]"},
        {"longer", kActif, kFS, "actives", FemF, Ending, "active[s]", "active[]", "s", ""},
        {"shorter", kActif, kFS, "activ", FemF, Ending, "activ[]", "activ[e]", "", "e"},
        {"capital", kActif, kFS, "Active", FemF, Capitals, "[A]ctive", "[a]ctive"},
        {"trailing_blank", kActif, kFS, "active ", FemF, Blanks, "active[ ]", "active[]"},
        {"no_break_space",
         {"bon", 'R', '-'},
         kFS,
         "bon\u00A0ne",
         FemDoubled,
         Blanks,
         "bon[\u00A0]ne",
         "bon[]ne"},
        // "è" as "e" then U+0300 looks right and is not: one character marked, as typed.
        {"decomposed", kPremier, kFS, "premie\u0300re", FemEr, Accents, "premi[e\u0300]re",
         "premi[è]re"},
        {"decomposed_wrong_accent", kPremier, kFS, "premie\u0301re", FemEr, Accents,
         "premi[e\u0301]re", "premi[è]re"},
        {"capital_and_accent", kPremier, kFS, "Premiere", FemEr, Other, "[P]remi[e]re",
         "[p]remi[è]re"},
        {"right", kPremier, kFS, "première", FemEr, None, "première", "première"},
        {"not_utf8", kActif, kFS, "act\xFF", FemF, Ending, "act[\xFF]", "act[ive]", "\xFF", "ive"},
    }),
    CaseName);

TEST(CompareAnswer, TellsHowAccentsWereTyped) {
    const TComparison split = CompareAnswer("premie\u0300re", "première");
    EXPECT_TRUE(split.OnlySplitLetters);
    ASSERT_EQ(split.SplitLetters.size(), 1u);
    EXPECT_EQ(split.SplitLetters[0].Typed, "e\u0300");
    EXPECT_EQ(split.SplitLetters[0].Letter, "e");
    EXPECT_EQ(split.SplitLetters[0].Composed, "è");
    EXPECT_EQ(split.SplitLetters[0].Marks, U"\u0300");

    const TComparison wrong = CompareAnswer("premie\u0301re", "première");
    EXPECT_FALSE(wrong.OnlySplitLetters);
    EXPECT_EQ(wrong.SplitLetters.at(0).Composed, "é");

    // A mark no French letter takes, and a mark with no letter before it.
    const TComparison odd = CompareAnswer("q\u0301", "q");
    ASSERT_EQ(odd.SplitLetters.size(), 1u);
    EXPECT_EQ(odd.SplitLetters[0].Composed, "");
    EXPECT_EQ(CompareAnswer("\u0301e", "é").SplitLetters.size(), 0u);
    EXPECT_EQ(CompareAnswer("\u0301e", "é").Kind, TMistakeKind::Accents);
}

TEST(CompareAnswer, AlignsLongAnswersWithoutHanging) {
    // A pasted page against a form: bounded work, and still every character accounted for.
    const std::string page(30000, 'z');
    const TComparison c = CompareAnswer(page + "active", "active");
    EXPECT_EQ(c.Kind, TMistakeKind::Other);
    EXPECT_EQ(MarkedText(c.AnswerPieces), "[" + page + "]active");
    const std::string other(3000, 'y');
    const TComparison both = CompareAnswer(page, other);
    EXPECT_EQ(MarkedText(both.AnswerPieces), "[" + page + "]");
    EXPECT_EQ(MarkedText(both.ExpectedPieces), "[" + other + "]");
}

TEST(Letters, ComposeFoldLowerAndBlanks) {
    EXPECT_EQ(ComposeLetters("e\u0301te\u0301 c\u0327a A\u0300 i\u0308"), "été ça À ï");
    EXPECT_EQ(ComposeLetters("\u0301x q\u0301 \xC3"), "\u0301x q\u0301 \xC3");
    EXPECT_EQ(WithoutAccents("Écœurée ça naïf e\u0301"), "Ecœuree ca naif e");
    EXPECT_EQ(LowerCase("ÉLÈVE ŒUF Ÿ ×"), "élève œuf ÿ ×");
    EXPECT_EQ(WithoutBlanks(" a\tb\u00A0c\u202Fd\u2009e "), "abcde");
}

TEST(ExplanationText, ShowsAWrongFormWithItsRuleAndARightOneByItsRuleAlone) {
    const TExplanation explanation =
        ExplainAnswer(kActif, {{true, true, false}}, {{"actife", "actifs", "ignored"}});
    ASSERT_EQ(explanation.Forms.size(), 2u); // the feminine plural was not asked
    const std::vector<std::string> expected{
        "Adjectif : actif",
        "",
        "Féminin singulier : réponse fausse",
        "  Votre réponse  : acti[f]e",
        "  Forme correcte : acti[v]e",
        "  Erreur : la terminaison (vous avez écrit « -fe », la forme attend « -ve »).",
        "  Différences : « f » au lieu de « v ».",
        "  Règle : actif → active : les adjectifs en -f font leur féminin en -ve.",
        "  Voir : Aide grammaire, section 1.2.",
        "",
        "Masculin pluriel : réponse juste",
        "  Règle : actif → actifs : on ajoute un « s » au masculin singulier pour former le "
        "pluriel.",
        "  Voir : Aide grammaire, section 2.1.",
    };
    EXPECT_EQ(ExplanationLines(explanation), expected);
}

// The same lines in pieces, for a front end that marks what differs: the headings, and in the
// lines quoting the answer and the form the differing pieces alone, whatever the learner typed.
TEST(ExplanationText, ItsLayoutMarksTheHeadingsAndTheDifferingPieces) {
    const TExplanation explanation =
        ExplainAnswer(kActif, {{true, true, false}}, {{"ac[ti]fe", "actifs", "ignored"}});
    const std::vector<TExplanationLine> layout = ExplanationLayout(explanation);
    const std::vector<std::string> lines = ExplanationLines(explanation);
    ASSERT_EQ(layout.size(), lines.size());
    // The word's line, and each line after the empty one between forms.
    for (std::size_t i = 0; i < layout.size(); ++i) {
        EXPECT_EQ(layout[i].Text(), lines[i]);
        EXPECT_EQ(layout[i].Heading, i == 0 || lines[i - 1].empty()) << lines[i];
    }
    const auto differing = [](const TExplanationLine& line) {
        std::vector<std::string> pieces;
        for (const TPiece& piece : line.Pieces) {
            if (piece.Differs)
                pieces.push_back(piece.Text);
        }
        return pieces;
    };
    const TComparison& c = explanation.Forms[0].Comparison;
    std::vector<std::string> answer, form;
    for (const TPiece& piece : c.AnswerPieces) {
        if (piece.Differs)
            answer.push_back("[" + piece.Text + "]");
    }
    for (const TPiece& piece : c.ExpectedPieces) {
        if (piece.Differs)
            form.push_back("[" + piece.Text + "]");
    }
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(differing(layout[3]), answer);
    EXPECT_EQ(differing(layout[4]), form);
    for (std::size_t i = 5; i < layout.size(); ++i)
        EXPECT_TRUE(differing(layout[i]).empty()) << lines[i];
}

TEST(ExplanationText, SaysWhatDoesNotShow) {
    const TComparison blank = CompareAnswer("active ", "active");
    EXPECT_EQ(DifferenceTexts(blank), std::vector<std::string>{"«   » (un espace) en trop"});
    const TComparison split = CompareAnswer("premie\u0300re", "première");
    EXPECT_EQ(DifferenceTexts(split),
              std::vector<std::string>{"« e\u0300 » (accent tapé à part) au lieu de « è »"});
    const std::vector<std::string> accent = SplitLetterTexts(split);
    ASSERT_EQ(accent.size(), 1u);
    EXPECT_EQ(accent[0], "« e\u0300 » est « e » suivi de l’accent grave séparé (U+0300) : la "
                         "forme attend « è » en un seul caractère, comme le donnent le clavier "
                         "et les boutons d’accents");
    EXPECT_EQ(MistakeText(CompareAnswer("", "active")), "réponse vide (rien n’a été écrit)");
    EXPECT_EQ(MistakeText(CompareAnswer("actives", "active")),
              "la terminaison (la fin « -s » est de trop)");
}

// A bidirectional control typed or pasted into an answer would turn the rest of each line
// that quotes the answer right to left, on the desktop and the page alike: the lines show it
// by its code, and the explanation keeps the answer as typed.
TEST(ExplanationText, ShowsBidiControlsByTheirCode) {
    const TAdjective grand{"grand", '-', '-'};
    const std::vector<std::pair<std::string, std::string>> controls{
        {"\u202A", "<U+202A>"}, {"\u202B", "<U+202B>"}, {"\u202C", "<U+202C>"},
        {"\u202D", "<U+202D>"}, {"\u202E", "<U+202E>"}, {"\u2066", "<U+2066>"},
        {"\u2067", "<U+2067>"}, {"\u2068", "<U+2068>"}, {"\u2069", "<U+2069>"},
        {"\u200E", "<U+200E>"}, {"\u200F", "<U+200F>"}, {"\u061C", "<U+061C>"},
    };
    for (const auto& [control, code] : controls) {
        const std::string typed = "gran" + control + "de";
        const TExplanation explanation =
            ExplainAnswer(grand, {{false, false, true}}, {{"", "", typed}});
        ASSERT_EQ(explanation.Forms.size(), 1u);
        EXPECT_EQ(explanation.Forms[0].Typed, typed);
        const std::vector<std::string> lines = ExplanationLines(explanation);
        for (const std::string& line : lines)
            EXPECT_EQ(line.find(control), std::string::npos) << code << ": " << line;
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(lines[3], "  Votre réponse  : gran[" + code + "]de[]") << code;
        EXPECT_EQ(lines[4], "  Forme correcte : gran[]de[s]") << code;
        EXPECT_EQ(lines[6], "  Différences : « " + code +
                                " » (caractère invisible de direction du texte) en trop ; il "
                                "manque « s ».")
            << code;
    }
}

TEST(ExplanationText, AnEntryNoRuleFitsSaysSo) {
    const TExplanation explanation =
        ExplainAnswer({"brun", 'R', '-'}, {{true, false, true}}, {{"brune", "", "brunes"}});
    ASSERT_EQ(explanation.Forms.size(), 2u);
    EXPECT_EQ(explanation.Forms[0].Rule, NoRule);
    EXPECT_EQ(explanation.Forms[0].Expected, "");
    EXPECT_EQ(explanation.Forms[1].Rule, NoRule);
    EXPECT_EQ(explanation.Forms[1].Expected, "s");
    const std::vector<std::string> lines = FormExplanationLines(explanation, explanation.Forms[0]);
    EXPECT_EQ(lines.back().rfind("  Règle : brun → (forme vide) : aucune règle", 0), 0u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("Aide grammaire"), std::string::npos) << line;
}

// What a screen reader is told of a wrong answer: what was typed, the form, and the letters
// that differ spelled and named, since "grande" and "grandes" sound alike.
TEST(SpokenAnswer, SpellsTheLettersThatDiffer) {
    const std::string longAnswer = std::string(50, 'z') + "grandes";
    const struct {
        const char* ms;
        std::string typed;
        const char* expected;
        const char* spoken;
    } cases[] = {
        {"grand", "grande", "grandes",
         "vous avez écrit grande ; la forme correcte est grandes, avec e s à la fin"},
        {"grand", "grand", "grandes",
         "vous avez écrit grand ; la forme correcte est grandes, avec e s à la fin"},
        {"grand", "grands", "grandes",
         "vous avez écrit grands ; la forme correcte est grandes, avec e s au lieu de s à la fin"},
        {"grand", "grandes", "grande",
         "vous avez écrit grandes ; la forme correcte est grande, sans s en trop à la fin"},
        {"grand", "grandess", "grandes",
         "vous avez écrit grandess ; la forme correcte est grandes, sans s en trop à la fin"},
        {"vif", "vifs", "vives",
         "vous avez écrit vifs ; la forme correcte est vives, avec v e s au lieu de f s à la fin"},
        {"actif", "actife", "active",
         "vous avez écrit actife ; la forme correcte est active, avec v e au lieu de f e à la fin"},
        {"grand", "grabdes", "grandes",
         "vous avez écrit grabdes ; la forme correcte est grandes, avec n au lieu de b à la "
         "lettre 4"},
        {"grand", "Grandes", "grandes",
         "vous avez écrit Grandes ; la forme correcte est grandes, avec g minuscule au lieu de G "
         "majuscule au début"},
        {"grand", "GRANDES", "grandes",
         "vous avez écrit GRANDES ; la forme correcte est grandes, avec g r a n d e s en "
         "minuscules au lieu de majuscules"},
        {"léger", "LÉGÈRE", "légère",
         "vous avez écrit LÉGÈRE ; la forme correcte est légère, avec l e accent aigu g e accent "
         "grave r e en minuscules au lieu de majuscules"},
        {"premier", "premiere", "première",
         "vous avez écrit premiere ; la forme correcte est première, avec e accent grave au lieu "
         "de e à la lettre 6"},
        {"premier", "Premiere", "première",
         "vous avez écrit Premiere ; la forme correcte est première, avec p minuscule au lieu de "
         "P majuscule au début et avec e accent grave au lieu de e à la lettre 6"},
        {"premier", "premie\u0300re", "première",
         "vous avez écrit premie\u0300re ; la forme correcte est première, avec e accent grave en "
         "un seul caractère au lieu de e puis accent grave tapé à part à la lettre 6"},
        {"grand", "", "grandes",
         "vous n’avez rien écrit ; la forme correcte est grandes, qui s’écrit g r a n d e s"},
        {"grand", "  ", "grandes",
         "vous n’avez écrit que des espaces ; la forme correcte est grandes, qui s’écrit g r a n "
         "d e s"},
        {"grand", "grandes ", "grandes",
         "vous avez écrit grandes  ; la forme correcte est grandes, sans espace en trop à la fin"},
        {"grand", "gran des", "grandes",
         "vous avez écrit gran des ; la forme correcte est grandes, sans espace en trop après la "
         "lettre 4"},
        {"grand", "grande\u202Es", "grandes",
         "vous avez écrit grande\u202Es ; la forme correcte est grandes, avec e s au lieu de e "
         "caractère invisible de direction s à la fin"},
        {"grand", "grande\xFF", "grandes",
         "vous avez écrit grande\xFF ; la forme correcte est grandes, avec e s au lieu de e "
         "caractère illisible à la fin"},
        // A pasted page is said by its length, not read out.
        {"grand", longAnswer, "grandes",
         "vous avez écrit un texte de 57 caractères ; la forme correcte est grandes, sans 50 "
         "caractères en trop au début"},
        {"grand", "grandes", "grandes", "vous avez écrit grandes ; c’est la forme correcte"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpokenAnswer(c.ms, c.typed, c.expected), c.spoken) << c.typed;
}

// The exercise keeps what it judged: the explanation is of the answer evaluated, from its
// evaluation until the next question or exercise, whatever the fields hold afterwards.
TEST(ExerciseExplanation, LastsFromAnEvaluationUntilTheNextQuestion) {
    TExercise exercise([](int32_t) { return 0; });
    exercise.SetList({{"actif", 'R', '-'}, {"beau", 'R', 'R'}});
    exercise.SetStartOptions();
    exercise.NewExercise();
    const TTicked asked{{true, false, true}};
    EXPECT_FALSE(exercise.ExplanationAvailable());
    ASSERT_EQ(exercise.NewQuestion(asked), TQuestionResult::Drawn);
    EXPECT_FALSE(exercise.ExplanationAvailable());
    EXPECT_TRUE(exercise.Explanation().Forms.empty());

    const std::string ms = exercise.ShownMS();
    TTyped typed;
    typed[TEnding::FS] = "wrong";
    typed[TEnding::MP] = "not asked";
    typed[TEnding::FP] = exercise.AnswerFP();
    const TEvaluation evaluation = exercise.Evaluate(asked, typed);
    EXPECT_FALSE(evaluation.Right); // the verdict is the exercise's own
    ASSERT_TRUE(exercise.ExplanationAvailable());
    const TExplanation explanation = exercise.Explanation();
    EXPECT_EQ(explanation.MS, ms);
    ASSERT_EQ(explanation.Forms.size(), 2u);
    EXPECT_EQ(explanation.Forms[0].Typed, "wrong");
    EXPECT_FALSE(explanation.Forms[0].Right());
    EXPECT_EQ(explanation.Forms[1].Ending, TEnding::FP);
    EXPECT_TRUE(explanation.Forms[1].Right());

    ASSERT_EQ(exercise.NewQuestion(asked), TQuestionResult::Drawn);
    EXPECT_FALSE(exercise.ExplanationAvailable());
    exercise.Evaluate(asked, typed);
    EXPECT_EQ(exercise.Cycle(), TCycle::Ended);
    EXPECT_TRUE(exercise.ExplanationAvailable()); // the last answer too
    exercise.NewExercise();
    EXPECT_FALSE(exercise.ExplanationAvailable());
}

} // namespace
} // namespace flexalia
