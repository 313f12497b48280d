// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's model: sequences of commands, each with the steps it must give, and the
// picture they leave.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "error.h"
#include "testutil.h"
#include "window/controls.h"
#include "window/drill.h"

namespace flexalia {
namespace {

// Every draw takes the first entry left, so the list is asked in its own order.
TRandom InOrder() {
    return [](int32_t) { return int32_t{0}; };
}

// grand and noir are regular; léger gives légère, légers, légères.
TAdjectives ThreeWords() {
    return {{"grand", '-', '-'}, {"léger", 'R', '-'}, {"noir", '-', '-'}};
}

std::string ControlName(TControl control) {
    switch (control) {
    case TControl::None:
        return "Window";
    case TControl::ActionButton:
        return "Button";
    case TControl::AnswerFS:
        return "FS";
    case TControl::AnswerMP:
        return "MP";
    case TControl::AnswerFP:
        return "FP";
    case TControl::MenuNew:
        return "Nouveau";
    case TControl::MenuReview:
        return "Revoir";
    }
    return "?";
}

// The steps of a state in one line, as the tables below write them.
std::string Steps(const TWindowState& state) {
    std::string line;
    for (const TStep& step : state.Steps) {
        if (!line.empty()) {
            line += ' ';
        }
        switch (step.Kind) {
        case TStepKind::Announce:
            line += "Say(" + step.Text + ")";
            break;
        case TStepKind::Message:
            line += std::string(step.Icon == TMessageIcon::Error ? "Error(" : "Info(") +
                    step.Caption + "|" + step.Text + ")";
            break;
        case TStepKind::Focus:
            line += "Focus(" + ControlName(step.Control) + ")";
            break;
        case TStepKind::SelectAll:
            line += "SelectAll(" + ControlName(step.Control) + ")";
            break;
        case TStepKind::ResetFields:
            line += "Reset";
            break;
        case TStepKind::EnableAction:
            line += std::string("Enable(") + (state.ActionEnabled ? "on" : "off") + ")";
            break;
        case TStepKind::Explain:
            line += "Explain";
            break;
        }
    }
    return line;
}

std::vector<std::string> Texts(const TWindowState& state) {
    std::vector<std::string> texts;
    for (const TAnswerState& answer : state.Answers) {
        texts.push_back(answer.Text);
    }
    return texts;
}

std::vector<bool> Flags(const TWindowState& state, bool TAnswerState::*flag) {
    std::vector<bool> flags;
    for (const TAnswerState& answer : state.Answers) {
        flags.push_back(answer.*flag);
    }
    return flags;
}

using TCommand = std::function<TWindowState(TDrill&)>;

TCommand Action() {
    return [](TDrill& d) { return d.Action(); };
}
TCommand New() {
    return [](TDrill& d) { return d.New(); };
}
TCommand Review() {
    return [](TDrill& d) { return d.Review(); };
}
TCommand Toggle(TEnding ending) {
    return [ending](TDrill& d) { return d.ToggleEnding(ending); };
}
TCommand Type(TEnding ending, std::string text) {
    return [ending, text](TDrill& d) { return d.Type(ending, text); };
}
TCommand Enter(TEnding ending, TEntry entry) {
    return [ending, entry](TDrill& d) { return d.Enter(ending, entry); };
}
TCommand Accent(int32_t accent) {
    return [accent](TDrill& d) { return d.Accent(accent); };
}

struct TRow {
    TCommand Command;
    std::string Steps; // what the command must give, in order
};

// Runs the rows in order on `drill`, each checked as it comes; returns the last state.
TWindowState RunRows(TDrill& drill, const std::vector<TRow>& rows) {
    TWindowState state = drill.State();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        state = rows[i].Command(drill);
        EXPECT_EQ(Steps(state), rows[i].Steps) << "row " << i;
    }
    return state;
}

constexpr int32_t kEgrave = 2;
constexpr int32_t kCcedil = 8;
constexpr int32_t kUcirc = 7;

TEST(Drill, AWholeExerciseStepByStep) {
    TDrill drill(InOrder());
    TWindowState state = drill.OpenList(ThreeWords());
    EXPECT_EQ(Steps(state), "Reset Enable(on) Focus(Button)");
    EXPECT_EQ(state.Caption, "Commencer");
    EXPECT_EQ(state.QuestionLabel, "Question:");
    EXPECT_EQ(Texts(state), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(state.Score, TScore{});
    EXPECT_FALSE(state.ReviewEnabled);
    EXPECT_FALSE(state.ExplainEnabled);

    state = RunRows(
        drill,
        {
            // The question is said, then the focus moves, and only then are the fields cleared.
            {Action(), "Say(Question 1 / 3 : grand) Focus(FS) Reset"},
            {Enter(TEnding::FS, TEntry::Keyboard), "SelectAll(FS)"},
            {Type(TEnding::FS, "grande"), ""},
            {Type(TEnding::MP, "grands"), ""},
            {Type(TEnding::FP, "grandes"), ""},
            {Action(), "Say(Réponse correcte. questions posées 1, réponses correctes 1, réponses "
                       "fausses 0, réussite 100%)"},
        });
    EXPECT_EQ(state.Caption, "Question");
    EXPECT_TRUE(state.ActionEnabled);
    EXPECT_EQ(state.EvaluationLines, std::vector<std::string>{"Réponse correcte"});
    EXPECT_EQ(state.Score.Success, "100%");
    EXPECT_EQ(state.Score.SuccessColour, TColour::Lime);
    EXPECT_TRUE(state.ExplainEnabled);
    EXPECT_EQ(Texts(state), (std::vector<std::string>{"grande", "grands", "grandes"}));

    state = RunRows(
        drill, {
                   {Action(), "Say(Question 2 / 3 : léger) Focus(FS) Reset"},
                   {Type(TEnding::FS, "legere"), ""},
                   {Type(TEnding::MP, "légers"), ""},
                   {Action(),
                    "Say(Faux! Réponse correcte: féminin singulier : vous avez écrit legere ; "
                    "la forme correcte est légère, avec e accent aigu au lieu de e à la lettre 2 "
                    "et avec e accent grave au lieu de e à la lettre 4. féminin pluriel : vous "
                    "n’avez rien écrit ; la forme correcte est légères, qui s’écrit l e accent "
                    "aigu g e accent grave r e s. questions posées 2, réponses correctes 1, "
                    "réponses fausses 1, réussite 50%)"},
               });
    EXPECT_EQ(state.EvaluationLines,
              (std::vector<std::string>{"Faux! Réponse correcte:", "  fém. sg.  = légère",
                                        "  fém. pl.  = légères"}));
    EXPECT_EQ(Flags(state, &TAnswerState::Red), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(state.Score.SuccessColour, TColour::Yellow);
    // An exercise under way has nothing to review yet.
    EXPECT_FALSE(state.ReviewEnabled);

    state = drill.Action();
    EXPECT_EQ(Flags(state, &TAnswerState::Red), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Texts(state), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Flags(state, &TAnswerState::Reset), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(state.EvaluationLines.empty());
    EXPECT_FALSE(state.ExplainEnabled);
    EXPECT_EQ(state.Caption, "Réponse");

    // The last answer: the verdict is said and shown before the end message, the button goes
    // off only after it, and the focus goes to the learner's next step.
    state = RunRows(
        drill,
        {
            {Type(TEnding::FS, "noire"), ""},
            {Type(TEnding::MP, "noirs"), ""},
            {Type(TEnding::FP, "noires"), ""},
            {Action(), "Say(Réponse correcte. questions posées 3, réponses correctes 2, réponses "
                       "fausses 1, réussite 67%) Info(Flexalia français|Fin de l'exercice.) "
                       "Enable(off) Focus(Revoir)"},
        });
    EXPECT_EQ(state.Caption, "Question");
    EXPECT_FALSE(state.ActionEnabled);
    EXPECT_TRUE(state.ReviewEnabled);
    EXPECT_TRUE(state.ExplainEnabled);
    EXPECT_EQ(Flags(state, &TAnswerState::Reset), (std::vector<bool>{false, false, false}));

    // The review asks the one word answered wrongly, from the action button.
    state = RunRows(drill, {
                               {Review(), "Reset Enable(on) Focus(Button)"},
                               {Action(), "Say(Question 1 / 1 : léger) Focus(FS) Reset"},
                           });
    EXPECT_EQ(state.MS, "léger");
}

TEST(Drill, AnExerciseWithoutMistakesEndsOnNouveauAndStartsAgainFromTheButton) {
    TDrill drill(InOrder());
    drill.OpenList({{"grand", '-', '-'}});
    RunRows(
        drill,
        {
            {Action(), "Say(Question 1 / 1 : grand) Focus(FS) Reset"},
            {Type(TEnding::FS, "grande"), ""},
            {Type(TEnding::MP, "grands"), ""},
            {Type(TEnding::FP, "grandes"), ""},
            {Action(), "Say(Réponse correcte. questions posées 1, réponses correctes 1, réponses "
                       "fausses 0, réussite 100%) Info(Flexalia français|Fin de l'exercice.) "
                       "Enable(off) Focus(Nouveau)"},
            // Nothing to review; the button is off, but a forwarded click still says why.
            {Review(), ""},
            {Action(),
             "Info(Flexalia français|Toutes les questions de l'exercice ont été posées.)"},
            // Ctrl+N wherever the focus is: the answers cleared, the button on and focused.
            {Enter(TEnding::MP, TEntry::Pointer), ""},
            {New(), "Reset Enable(on) Focus(Button)"},
        });
    const TWindowState& state = drill.State();
    EXPECT_EQ(state.Caption, "Commencer");
    EXPECT_TRUE(state.ActionEnabled);
    EXPECT_EQ(state.Score, TScore{});
    EXPECT_EQ(Texts(state), (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(state.EvaluationLines.empty());
    EXPECT_FALSE(state.ExplainEnabled);
}

TEST(Drill, NouveauInTheMiddleOfAQuestionAbandonsIt) {
    TDrill drill(InOrder());
    drill.OpenList(ThreeWords());
    const TWindowState state =
        RunRows(drill, {
                           {Action(), "Say(Question 1 / 3 : grand) Focus(FS) Reset"},
                           {Type(TEnding::FS, "gr"), ""},
                           {New(), "Reset Enable(on) Focus(Button)"},
                           {Accent(kEgrave), ""},
                           {Action(), "Say(Question 1 / 3 : grand) Focus(FS) Reset"},
                       });
    EXPECT_EQ(state.QuestionLabel, "Question 1 / 3");
    EXPECT_EQ(Texts(state), (std::vector<std::string>{"", "", ""}));
}

TEST(Drill, EndingsUntickedBetweenQuestionsTakeEffectAtTheNextQuestion) {
    TDrill drill(InOrder());
    drill.OpenList(ThreeWords());
    TWindowState state = drill.Action();
    // Held still while an answer is awaited.
    state = drill.ToggleEnding(TEnding::FS);
    EXPECT_EQ(Flags(state, &TAnswerState::Ticked), (std::vector<bool>{true, true, true}));
    state = RunRows(
        drill, {
                   {Type(TEnding::MP, "grands"), ""},
                   {Action(),
                    "Say(Faux! Réponse correcte: féminin singulier : vous n’avez rien écrit ; "
                    "la forme correcte est grande, qui s’écrit g r a n d e. féminin pluriel : "
                    "vous n’avez rien écrit ; la forme correcte est grandes, qui s’écrit g r a n "
                    "d e s. questions posées 1, réponses correctes 0, réponses fausses 1, "
                    "réussite 0%)"},
                   {Toggle(TEnding::FS), ""},
                   {Toggle(TEnding::FP), ""},
                   // Only the masculine plural is asked: the other fields go off, the focus to it.
                   {Action(), "Say(Question 2 / 3 : léger) Focus(MP) Reset"},
               });
    EXPECT_EQ(Flags(state, &TAnswerState::Ticked), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Flags(state, &TAnswerState::Enabled), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(drill.Exercise().ActiveField(), "MP");

    state = RunRows(
        drill,
        {
            // A disabled field is never entered, so its accent target stays.
            {Enter(TEnding::FS, TEntry::Pointer), ""},
            {Accent(kUcirc), "Reset Focus(MP)"},
            {Type(TEnding::MP, "légers"), ""},
            {Action(), "Say(Réponse correcte. questions posées 2, réponses correctes 1, réponses "
                       "fausses 1, réussite 50%)"},
            {Toggle(TEnding::MP), ""},
            {Action(), "Error(Sélection invalide|Il faut choisir au moins une terminaison à "
                       "trouver!)"},
        });
    EXPECT_EQ(state.QuestionLabel, "Question 2 / 3");
    EXPECT_EQ(state.Caption, "Question");
    EXPECT_EQ(drill.Exercise().QuestionNo(), 2);
}

TEST(Drill, AccentsFollowTheFieldEnteredLast) {
    TDrill drill(InOrder());
    drill.OpenList(ThreeWords());
    TWindowState state =
        RunRows(drill, {
                           {Action(), "Say(Question 1 / 3 : grand) Focus(FS) Reset"},
                           {Type(TEnding::FS, "fi"), ""},
                           {Accent(kEgrave), "Reset Focus(FS)"},
                       });
    EXPECT_EQ(Texts(state), (std::vector<std::string>{"fiè", "", ""}));
    EXPECT_EQ(Flags(state, &TAnswerState::Reset), (std::vector<bool>{true, false, false}));

    state =
        RunRows(drill, {
                           // A click enters without selecting; a field handed back is no entering.
                           {Enter(TEnding::FP, TEntry::Pointer), ""},
                           {Accent(kCcedil), "Reset Focus(FP)"},
                           {Enter(TEnding::MP, TEntry::HandedBack), ""},
                           {Accent(kCcedil), "Reset Focus(FP)"},
                           {Enter(TEnding::MP, TEntry::Keyboard), "SelectAll(MP)"},
                           {Type(TEnding::MP, "m"), ""},
                           {Accent(kUcirc), "Reset Focus(MP)"},
                       });
    EXPECT_EQ(Texts(state), (std::vector<std::string>{"fiè", "mû", "çç"}));

    // After the evaluation no field is the target until one is entered again.
    state = RunRows(
        drill, {
                   {Action(),
                    "Say(Faux! Réponse correcte: féminin singulier : vous avez écrit fiè ; la "
                    "forme correcte est grande, avec g r a n d e au lieu de f i e accent grave. "
                    "masculin pluriel : vous avez écrit mû ; la forme correcte est grands, avec g "
                    "r a n d s au lieu de m u accent circonflexe. féminin pluriel : vous avez "
                    "écrit çç ; la forme correcte est grandes, avec g r a n d e s au lieu de c "
                    "cédille c cédille. questions posées 1, réponses correctes 0, réponses fausses "
                    "1, réussite 0%)"},
                   {Accent(kEgrave), ""},
                   {Enter(TEnding::MP, TEntry::Pointer), ""},
                   {Accent(kEgrave), "Reset Focus(MP)"},
               });
    EXPECT_EQ(Texts(state), (std::vector<std::string>{"fiè", "mûè", "çç"}));
    // Nor after a new exercise, nor for an accent that is none of the nine.
    EXPECT_EQ(Steps(drill.Accent(-1)), "");
    EXPECT_EQ(Steps(drill.Accent(9)), "");
    drill.New();
    EXPECT_EQ(Steps(drill.Accent(kEgrave)), "");
}

TEST(Drill, AppendCharacterGoesToTheFieldItsTagNames) {
    TDrill drill(InOrder());
    drill.OpenList(ThreeWords());
    drill.Action();
    for (const char* tag : {"", "fs", "FS ", "XX"}) {
        EXPECT_EQ(Steps(drill.AppendCharacter(tag, "é")), "") << tag;
    }
    EXPECT_EQ(Steps(drill.AppendCharacter("FP", "é")), "Reset Focus(FP)");
    EXPECT_EQ(Texts(drill.State()), (std::vector<std::string>{"", "", "é"}));
    // It becomes the accents' target once the front end reports the focus it gave entered.
    EXPECT_EQ(drill.Exercise().ActiveField(), "FS");
    EXPECT_EQ(Steps(drill.Enter(TEnding::FP, TEntry::Keyboard)), "SelectAll(FP)");
    EXPECT_EQ(drill.Exercise().ActiveField(), "FP");
}

TEST(Drill, TheNineAccentsAreOneLetterEach) {
    TDrill drill(InOrder());
    drill.OpenList(ThreeWords());
    drill.Action();
    std::string expected;
    for (int32_t i = 0; i < static_cast<int32_t>(kAccents.size()); ++i) {
        expected += kAccents[static_cast<std::size_t>(i)].Letter;
        drill.Accent(i);
    }
    EXPECT_EQ(drill.State().Answers[0].Text, "âéèêëîïûç");
    EXPECT_EQ(expected, "âéèêëîïûç");
}

TEST(Drill, TheExplanationOpensOnlyWhileAnAnswerIsShown) {
    TDrill drill(InOrder());
    drill.OpenList(ThreeWords());
    EXPECT_EQ(Steps(drill.Explain()), "");
    drill.Action();
    EXPECT_EQ(Steps(drill.Explain()), "");
    drill.Type(TEnding::FS, "grante");
    drill.Action();
    EXPECT_EQ(Steps(drill.Explain()), "Explain");
    EXPECT_FALSE(drill.Explanation().Forms.empty());
}

TEST(Drill, TheNumberOfQuestionsSaysItsRangeAndWhatItBecame) {
    std::vector<TAdjective> list;
    for (int i = 0; i < 25; ++i) {
        list.push_back({"mot" + std::to_string(i), '-', '-'});
    }
    TDrill drill(InOrder());
    drill.OpenList(list);
    const TQuestionsBox box = drill.QuestionsBox();
    EXPECT_EQ(box.Caption, "Flexalia français.");
    EXPECT_EQ(box.Prompt, "Nombre de questions");
    EXPECT_EQ(box.Text, "20");
    EXPECT_EQ(box.Range, "entre 10 et 25");

    EXPECT_EQ(Steps(drill.SetQuestions("15")), "");
    EXPECT_EQ(Steps(drill.SetQuestions("3")), "Say(Nombre de questions ramené à 10)");
    EXPECT_EQ(Steps(drill.SetQuestions("+99")), "Say(Nombre de questions ramené à 25)");
    EXPECT_EQ(Steps(drill.SetQuestions("")), "");
    EXPECT_THROW(drill.SetQuestions("douze"), TError);
    EXPECT_EQ(drill.Exercise().QuestionsOption(), 25);
    drill.New();
    EXPECT_EQ(drill.Action().QuestionLabel, "Question 1 / 25");

    TDrill small(InOrder());
    small.OpenList(ThreeWords());
    EXPECT_EQ(small.QuestionsBox().Range, "au plus 3");
}

TEST(Drill, ExcludeRegularIsCheckedAndTakesEffectAtTheNextExercise) {
    TDrill drill(InOrder());
    drill.OpenList(ThreeWords());
    EXPECT_FALSE(drill.State().ExcludeRegularChecked);
    EXPECT_TRUE(drill.ToggleExcludeRegular().ExcludeRegularChecked);
    EXPECT_EQ(drill.Action().MS, "grand");
    drill.New();
    EXPECT_EQ(Steps(drill.Action()), "Say(Question 1 / 1 : léger) Focus(FS) Reset");
    // A list opened goes back to the first options.
    EXPECT_FALSE(drill.OpenList(ThreeWords()).ExcludeRegularChecked);
}

TEST(Drill, WithoutAListTheButtonSaysThereIsNothingToAsk) {
    TDrill drill(InOrder());
    EXPECT_EQ(Steps(drill.State()), "Reset Enable(on) Focus(Button)");
    EXPECT_EQ(drill.State().Caption, "Commencer");
    EXPECT_EQ(Steps(drill.Action()),
              "Info(Flexalia français|La liste des adjectifs est vide: il n'y a aucune question "
              "à poser.)");
}

TEST(Drill, AListThatCannotBeReadLeavesTheStateAsItWas) {
    test::TempWorkDir dir;
    TDrill drill(InOrder());
    EXPECT_THROW(drill.ReadList(), TError);
    EXPECT_EQ(Steps(drill.State()), "");
    EXPECT_EQ(drill.State().Caption, "Commencer");
    dir.write("adjectifs.txt", "grand                - -\n");
    EXPECT_EQ(Steps(drill.ReadList()), "Reset Enable(on) Focus(Button)");
    EXPECT_EQ(drill.Exercise().AdjCount(), 1);
}

} // namespace
} // namespace flexalia
