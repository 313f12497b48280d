// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/drill.h"

#include <utility>

#include "window/controls.h"
#include "window/speech.h"

namespace flexalia {

TDrill::TDrill(TRandom random) : Exercise_(std::move(random)) {
    State_.Answers.resize(kEndings.size());
    Exercise_.NewExercise();
    ShowNewExercise();
}

TWindowState& TDrill::Begin() {
    State_.Steps.clear();
    for (TAnswerState& answer : State_.Answers) {
        answer.Reset = false;
    }
    return State_;
}

void TDrill::Step(TStepKind kind, TControl control, std::string text) {
    TStep step;
    step.Kind = kind;
    step.Control = control;
    step.Text = std::move(text);
    State_.Steps.push_back(std::move(step));
}

void TDrill::Message(TMessageIcon icon, std::string_view caption, std::string text) {
    State_.Steps.push_back(
        {TStepKind::Message, TControl::None, icon, std::string(caption), std::move(text)});
}

TTicked TDrill::Ticked() const {
    TTicked ticked{};
    for (TEnding ending : kEndings) {
        ticked[ending] = State_.Answer(ending).Ticked;
    }
    return ticked;
}

// The action button's caption, the review item and the explanation item follow the step of
// the cycle.
void TDrill::ShowMenus() {
    State_.Caption = CycleCaption(Exercise_.Cycle());
    State_.ReviewEnabled = Exercise_.ReviewAvailable();
    State_.ExplainEnabled = Exercise_.ExplanationAvailable();
    State_.ExcludeRegularChecked = Exercise_.ExcludeRegularOption();
}

TWindowState TDrill::ReadList() {
    Begin();
    Exercise_.ReadList();
    return StartList();
}

TWindowState TDrill::OpenList(TAdjectives list) {
    Begin();
    Exercise_.SetList(std::move(list));
    return StartList();
}

TWindowState TDrill::StartList() {
    Exercise_.SetStartOptions();
    Exercise_.NewExercise();
    ShowNewExercise();
    return State_;
}

TWindowState TDrill::New() {
    Begin();
    Exercise_.NewExercise();
    ShowNewExercise();
    return State_;
}

TWindowState TDrill::Review() {
    Begin();
    if (Exercise_.NewReview()) {
        ShowNewExercise();
    }
    return State_;
}

// A new exercise, of the whole list or of a review, before its first question. It starts
// from the action button, wherever the focus was, so that Space asks its first question at
// once; from an answer field the next Space would type a blank into that question.
void TDrill::ShowNewExercise() {
    State_.QuestionLabel = Exercise_.QuestionLabel();
    State_.MS.clear();
    for (TAnswerState& answer : State_.Answers) {
        answer.Text.clear();
        answer.Reset = true;
    }
    State_.EvaluationLines.clear();
    State_.Score = Exercise_.Score();
    ShowMenus();
    State_.ActionEnabled = CycleEnabled(Exercise_.Cycle());
    Step(TStepKind::ResetFields);
    Step(TStepKind::EnableAction);
    Step(TStepKind::Focus, TControl::ActionButton);
}

TWindowState TDrill::Action() {
    Begin();
    if (Exercise_.Cycle() == TCycle::AnswerAwaited) {
        Evaluate();
    } else {
        NewQuestion();
    }
    return State_;
}

void TDrill::NewQuestion() {
    const TTicked ticked = Ticked();
    switch (Exercise_.NewQuestion(ticked)) {
    case TQuestionResult::AnswerAwaited:
        return; // the button evaluates while an answer is awaited
    case TQuestionResult::NoEndingTicked:
        Message(TMessageIcon::Error, kInvalidSelectionCaption, std::string(kInvalidSelectionText));
        return;
    case TQuestionResult::NothingToAsk:
        Message(TMessageIcon::Information, kMessageCaption, Exercise_.NothingToAskText());
        return;
    case TQuestionResult::Drawn:
        break;
    }
    State_.QuestionLabel = Exercise_.QuestionLabel();
    State_.MS = Exercise_.ShownMS();
    for (TEnding ending : kEndings) {
        TAnswerState& answer = State_.Answer(ending);
        answer.Enabled = ticked[ending];
        answer.Red = false;
        answer.Text.clear();
        answer.Reset = true;
    }
    State_.EvaluationLines.clear();
    ShowMenus();
    // The question is said first, then the field it is to be answered in. The focus moves
    // before the previous answers are cleared: a screen reader that takes the clearing of
    // the field about to be focused for the move itself would say nothing of the move.
    Step(TStepKind::Announce, TControl::None, SpokenQuestion(State_.QuestionLabel, State_.MS));
    if (const auto active = EndingFromTag(Exercise_.ActiveField())) {
        Step(TStepKind::Focus, AnswerControl(*active));
    }
    Step(TStepKind::ResetFields);
}

void TDrill::Evaluate() {
    TTyped typed;
    for (TEnding ending : kEndings) {
        typed[ending] = State_.Answer(ending).Text;
    }
    const TEvaluation evaluation = Exercise_.Evaluate(Ticked(), typed);
    if (evaluation.Result == TEvaluationResult::NoAnswerAwaited) {
        return;
    }
    State_.EvaluationLines = evaluation.Lines;
    for (TEnding ending : kEndings) {
        if (evaluation.Red[ending]) {
            State_.Answer(ending).Red = true;
        }
    }
    State_.Score = Exercise_.Score();
    ShowMenus();
    Step(TStepKind::Announce, TControl::None,
         SpokenVerdict(evaluation, Exercise_) + ". " + SpokenScore(State_.Score));
    if (!evaluation.Ended) {
        return;
    }
    // The button goes off only once the learner has read the end message. The next step is
    // in the menu "Exercice": the review of the mistakes if there are any, or a new exercise.
    Message(TMessageIcon::Information, kMessageCaption, std::string(kEndOfExerciseText));
    State_.ActionEnabled = CycleEnabled(Exercise_.Cycle());
    Step(TStepKind::EnableAction);
    Step(TStepKind::Focus, Exercise_.ReviewAvailable() ? TControl::MenuReview : TControl::MenuNew);
}

TWindowState TDrill::ToggleEnding(TEnding ending) {
    Begin();
    if (Exercise_.EndingToggleAllowed()) {
        TAnswerState& answer = State_.Answer(ending);
        answer.Ticked = !answer.Ticked;
    }
    return State_;
}

TWindowState TDrill::ToggleExcludeRegular() {
    Begin();
    Exercise_.SetExcludeRegularOption(!Exercise_.ExcludeRegularOption());
    ShowMenus();
    return State_;
}

TQuestionsBox TDrill::QuestionsBox() const {
    return {std::string(kQuestionsBoxCaption), std::string(kQuestionsBoxPrompt),
            Exercise_.QuestionsBoxText(), QuestionsRangeText(Exercise_.AdjCount())};
}

TWindowState TDrill::SetQuestions(std::string_view text) {
    Begin();
    if (Exercise_.SetQuestionsFromText(text)) {
        Step(TStepKind::Announce, TControl::None,
             SpokenQuestionsBroughtIntoRange(Exercise_.QuestionsOption()));
    }
    return State_;
}

TWindowState TDrill::Accent(int32_t accent) {
    if (accent < 0 || accent >= static_cast<int32_t>(kAccents.size())) {
        Begin();
        return State_;
    }
    return AppendCharacter(Exercise_.ActiveField(),
                           kAccents[static_cast<std::size_t>(accent)].Letter);
}

TWindowState TDrill::AppendCharacter(std::string_view tag, std::string_view character) {
    Begin();
    const auto ending = EndingFromTag(tag);
    if (!ending) {
        return State_;
    }
    // Always at the end of the whole text, whatever the caret or the selection.
    TAnswerState& answer = State_.Answer(*ending);
    answer.Text += character;
    answer.Reset = true;
    Step(TStepKind::ResetFields);
    Step(TStepKind::Focus, AnswerControl(*ending));
    return State_;
}

// Entering a field makes it the accent buttons' target; from the keyboard or the program
// it also selects the whole text. A disabled field is never entered.
TWindowState TDrill::Enter(TEnding ending, TEntry entry) {
    Begin();
    if (entry == TEntry::HandedBack || !State_.Answer(ending).Enabled) {
        return State_;
    }
    Exercise_.SetActiveField(EndingTag(ending));
    if (entry == TEntry::Keyboard) {
        Step(TStepKind::SelectAll, AnswerControl(ending));
    }
    return State_;
}

TWindowState TDrill::Type(TEnding ending, std::string text) {
    Begin();
    State_.Answer(ending).Text = std::move(text);
    return State_;
}

TWindowState TDrill::Explain() {
    Begin();
    if (Exercise_.ExplanationAvailable()) {
        Step(TStepKind::Explain);
    }
    return State_;
}

} // namespace flexalia
