// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise: the list, the state of one exercise and its cycle of question and evaluation,
// the score, the options and the review of the wrong answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/adjectives.h"
#include "exercise/cycle.h"
#include "exercise/dialogtexts.h"
#include "exercise/options.h"
#include "exercise/random.h"
#include "exercise/score.h"
#include "explanation/explanation.h"
#include "inflection/endings.h"
#include "inflection/inflect.h"

namespace flexalia {

using TAdjectivesDone = std::vector<bool>; // one flag per list entry: drawn in this exercise

enum class TQuestionResult {
    Drawn,          // a question is shown
    AnswerAwaited,  // refused: the question shown is not evaluated yet; nothing changed
    NoEndingTicked, // refused: "Sélection invalide"; nothing changed
    NothingToAsk,   // refused: no entry can be asked; nothing changed (see NothingToAskText)
};

enum class TEvaluationResult {
    Evaluated,       // the fields below say how
    NoAnswerAwaited, // refused: no question is waiting for its answer; nothing changed
};

struct TEvaluation {
    TEvaluationResult Result = TEvaluationResult::Evaluated;
    bool Right = false;
    std::vector<std::string> Lines; // the lines of the evaluation memo, in order
    TByEnding<bool> Red{};          // answer edits that turn red
    bool Ended = false;             // the last question: the end message, then the button is off
};

// A wrong answer: the entry asked and the ending types whose forms were wrong.
struct TMistake {
    int32_t Index = 0; // into the list
    TByEnding<bool> Wrong{};
    bool operator==(const TMistake&) const = default;
};
using TMistakes = std::vector<TMistake>;

// The list, the exercise state and the options of one run. The windows own one of these,
// call it from their handlers and copy the outcome into their controls.
class TExercise {
public:
    explicit TExercise(TRandom random);

    // Start-up. ReadList empties the list and reads adjectifs.txt (throws TError; the list is
    // then left as the reader left it). SetList replaces the list with one built elsewhere.
    // Either abandons the exercise in progress: nothing is drawn until the next NewExercise.
    void ReadList();
    void SetList(TAdjectives list);
    // Asked sized to AdjCount, QuestionsOption 20, ExcludeRegularOption false.
    void SetStartOptions();

    // The cycle. NewReview starts an exercise over exactly the entries answered wrongly in the
    // latest exercise (see ReviewAvailable), each once, in an order drawn from the generator;
    // without any it changes nothing and returns false.
    void NewExercise();
    bool NewReview();
    TQuestionResult NewQuestion(const TTicked& ticked);
    TEvaluation Evaluate(const TTicked& ticked, const TTyped& typed);

    // Options.
    std::string QuestionsBoxText() const; // initial text of the questions box
    // Throws TError on a non-number; true when the number typed was brought into the bounds.
    bool SetQuestionsFromText(std::string_view text);
    bool EndingToggleAllowed() const; // not while an answer is awaited
    void SetExcludeRegularOption(bool exclude);

    // The accent buttons' target.
    void SetActiveField(std::string_view tag);

    // What the windows show.
    TCycle Cycle() const { return Cycle_; }
    std::string QuestionLabel() const;    // "Question:" or "Question 3 / 20"
    std::string NothingToAskText() const; // why NewQuestion said NothingToAsk
    const std::string& ShownMS() const;   // the masculine singular of the current question
    TScore Score() const;
    // The latest exercise holds a wrong answer: this one once it has ended or, as long as this
    // one has asked nothing, the one it replaced.
    bool ReviewAvailable() const;
    // The latest evaluated answer, for as long as it is shown: from its evaluation until the
    // next question or the next exercise. Without one, Explanation() has no form.
    bool ExplanationAvailable() const;
    TExplanation Explanation() const;

    // The state, under its own names.
    const TAdjectives& Adjectives() const { return Adjectives_; }
    int32_t AdjCount() const { return AdjCount_; }
    int32_t IrregCount() const { return IrregCount_; }
    int32_t QuestionsOption() const { return QuestionsOption_; }
    int32_t QuestionsTotal() const { return QuestionsTotal_; }
    int32_t QuestionNo() const { return QuestionNo_; }
    int32_t CorrectCount() const { return CorrectCount_; }
    const std::string& AnswerFS() const { return Answers_.FS; }
    const std::string& AnswerMP() const { return Answers_.MP; }
    const std::string& AnswerFP() const { return Answers_.FP; }
    const std::string& Answer(TEnding ending) const;
    const std::string& ActiveField() const { return ActiveField_; }
    bool ExcludeRegular() const { return ExcludeRegular_; }
    bool ExcludeRegularOption() const { return ExcludeRegularOption_; }
    const TAdjectivesDone& Asked() const { return Asked_; }
    const TMistakes& Mistakes() const { return Mistakes_; } // of this exercise, in order asked

private:
    TRandom Random_;
    TAdjectives Adjectives_;
    int32_t AdjCount_ = 0;
    int32_t IrregCount_ = 0;
    int32_t QuestionsOption_ = 0;
    int32_t QuestionsTotal_ = 0;
    int32_t QuestionNo_ = 0;
    int32_t CorrectCount_ = 0;
    TForms Answers_; // AnswerFS, AnswerMP, AnswerFP
    std::string ActiveField_;
    bool ExcludeRegular_ = false;
    bool ExcludeRegularOption_ = false;
    TAdjectivesDone Asked_;
    TCycle Cycle_ = TCycle::ReadyToStart;
    std::string ShownMS_;
    TScore Score_;        // as shown at the latest evaluation
    int32_t Current_ = 0; // list index of the question shown
    TMistakes Mistakes_;
    TMistakes Previous_; // of the exercise this one replaced, for as long as it asks nothing

    // The latest evaluation, to explain: the ending types it judged and the learner's texts.
    TTicked EvaluatedTicked_{};
    TTyped EvaluatedTyped_;

    // The draw is a partial Fisher-Yates shuffle over a pool of list indices: the first
    // QuestionNo_ places of the pool in use hold the entries drawn so far, and each draw swaps
    // a random one of the places after them into the next place. The pools are built when the
    // list changes and never reset: a shuffle that starts from any order stays uniform, so a
    // new exercise costs nothing here.
    enum class TPool { All, Irregular, Review };
    TPool Pool_ = TPool::All;
    std::vector<int32_t> AllPool_;       // every entry
    std::vector<int32_t> IrregularPool_; // the irregular entries
    std::vector<int32_t> ReviewPool_;    // the entries of the review, built when it starts

    void ListChanged();
    const TMistakes* LatestMistakes() const;
    void Restart(TPool pool, int32_t total);
    std::vector<int32_t>& Pool();
    int32_t DrawIndex();
};

} // namespace flexalia
