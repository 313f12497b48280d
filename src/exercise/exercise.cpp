// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/exercise.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace flexalia {

TExercise::TExercise(TRandom random) : Random_(std::move(random)) {}

void TExercise::ReadList() {
    // The reader leaves the entries it got before a failure; the draw must still see exactly
    // those, so the pools are rebuilt on both paths.
    try {
        ReadAdjectives(Adjectives_, AdjCount_, IrregCount_);
    } catch (...) {
        ListChanged();
        throw;
    }
    ListChanged();
}

void TExercise::SetList(TAdjectives list) {
    Adjectives_ = std::move(list);
    ListChanged();
    // The counts the reader gives for a list it read.
    AdjCount_ = static_cast<int32_t>(Adjectives_.size());
    IrregCount_ = static_cast<int32_t>(IrregularPool_.size());
}

void TExercise::ListChanged() {
    AllPool_.resize(Adjectives_.size());
    std::iota(AllPool_.begin(), AllPool_.end(), int32_t{0});
    IrregularPool_.clear();
    for (int32_t i : AllPool_) {
        if (!IsRegular(Adjectives_[static_cast<std::size_t>(i)])) {
            IrregularPool_.push_back(i);
        }
    }
    // Entries drawn from the old list mean nothing in the new one.
    ReviewPool_.clear();
    Pool_ = TPool::All;
    Mistakes_.clear();
    Previous_.clear();
    QuestionsTotal_ = 0;
    QuestionNo_ = 0;
    Asked_.assign(Adjectives_.size(), false);
    Cycle_ = TCycle::ReadyToStart;
}

void TExercise::SetStartOptions() {
    Asked_.assign(static_cast<std::size_t>(AdjCount_), false);
    QuestionsOption_ = 20;
    ExcludeRegularOption_ = false;
}

std::vector<int32_t>& TExercise::Pool() {
    switch (Pool_) {
    case TPool::Irregular:
        return IrregularPool_;
    case TPool::Review:
        return ReviewPool_;
    case TPool::All:
        break;
    }
    return AllPool_;
}

void TExercise::NewExercise() {
    ExcludeRegular_ = ExcludeRegularOption_;
    int32_t total = QuestionsOption_;
    if (ExcludeRegular_ && total > IrregCount_) {
        total = IrregCount_;
    }
    Restart(ExcludeRegular_ ? TPool::Irregular : TPool::All, total);
}

bool TExercise::NewReview() {
    const TMistakes* latest = LatestMistakes();
    if (latest == nullptr || latest->empty()) {
        return false;
    }
    ReviewPool_.clear();
    for (const TMistake& mistake : *latest) {
        ReviewPool_.push_back(mistake.Index);
    }
    // Every mistake is asked again: neither the exclusion nor the number of questions applies.
    ExcludeRegular_ = false;
    Restart(TPool::Review, static_cast<int32_t>(ReviewPool_.size()));
    return true;
}

// The latest exercise is this one once it has asked something; until then, the one it
// replaced. An exercise still under way has nothing to review yet.
const TMistakes* TExercise::LatestMistakes() const {
    if (QuestionNo_ == 0) {
        return &Previous_;
    }
    return Cycle_ == TCycle::Ended ? &Mistakes_ : nullptr;
}

bool TExercise::ReviewAvailable() const {
    const TMistakes* latest = LatestMistakes();
    return latest != nullptr && !latest->empty();
}

void TExercise::Restart(TPool pool, int32_t total) {
    if (QuestionNo_ > 0) {
        Previous_ = std::move(Mistakes_);
    }
    Mistakes_.clear();
    Pool_ = pool;
    // An exercise cannot ask more entries than there are; it ends after the last one.
    QuestionsTotal_ = std::clamp(total, int32_t{0}, static_cast<int32_t>(Pool().size()));

    ShownMS_.clear();
    Score_ = TScore{};
    QuestionNo_ = 0;
    CorrectCount_ = 0;
    Asked_.assign(static_cast<std::size_t>(AdjCount_), false);
    ActiveField_.clear();
    Cycle_ = TCycle::ReadyToStart;
}

int32_t TExercise::DrawIndex() {
    std::vector<int32_t>& pool = Pool();
    const int32_t used = QuestionNo_;
    const int32_t left = static_cast<int32_t>(pool.size()) - used;
    int32_t pick = Random_(left);
    // A generator that strays outside its range must still not lead outside the pool.
    if (pick < 0 || pick >= left) {
        pick = ((pick % left) + left) % left;
    }
    const auto next = static_cast<std::size_t>(used);
    std::swap(pool[next], pool[next + static_cast<std::size_t>(pick)]);
    return pool[next];
}

TQuestionResult TExercise::NewQuestion(const TTicked& ticked) {
    if (Cycle_ == TCycle::AnswerAwaited) {
        return TQuestionResult::AnswerAwaited;
    }
    const auto first =
        std::find_if(kEndings.begin(), kEndings.end(), [&](TEnding e) { return ticked[e]; });
    if (first == kEndings.end()) {
        return TQuestionResult::NoEndingTicked;
    }
    if (QuestionNo_ >= QuestionsTotal_) {
        return TQuestionResult::NothingToAsk;
    }

    Current_ = DrawIndex();
    ++QuestionNo_;
    const auto index = static_cast<std::size_t>(Current_);
    if (index < Asked_.size()) {
        Asked_[index] = true;
    }
    const TAdjective& entry = Adjectives_[index];
    ShownMS_ = entry.MS;
    Answers_ = InflectAdjective(entry);
    ActiveField_ = EndingTag(*first);
    Cycle_ = TCycle::AnswerAwaited;
    return TQuestionResult::Drawn;
}

TEvaluation TExercise::Evaluate(const TTicked& ticked, const TTyped& typed) {
    TEvaluation result;
    if (Cycle_ != TCycle::AnswerAwaited) {
        result.Result = TEvaluationResult::NoAnswerAwaited;
        return result;
    }

    std::vector<std::string> wrong;
    for (TEnding ending : kEndings) {
        if (ticked[ending] && typed[ending] != Answer(ending)) {
            result.Red[ending] = true;
            wrong.push_back(std::string(EndingPrefix(ending)) + Answer(ending));
        }
    }
    result.Right = wrong.empty();
    if (result.Right) {
        ++CorrectCount_;
        result.Lines.push_back("Réponse correcte");
    } else {
        Mistakes_.push_back({Current_, result.Red});
        result.Lines.push_back("Faux! Réponse correcte:");
        result.Lines.insert(result.Lines.end(), std::make_move_iterator(wrong.begin()),
                            std::make_move_iterator(wrong.end()));
    }

    const int percent = SuccessPercent(CorrectCount_, QuestionNo_);
    Score_.Questions = std::to_string(QuestionNo_);
    Score_.Correct = std::to_string(CorrectCount_);
    Score_.False = std::to_string(QuestionNo_ - CorrectCount_);
    Score_.Success = std::to_string(percent) + "%";
    Score_.SuccessColour = SuccessColourOf(percent);

    EvaluatedTicked_ = ticked;
    EvaluatedTyped_ = typed;
    ActiveField_.clear();
    result.Ended = QuestionNo_ == QuestionsTotal_;
    Cycle_ = result.Ended ? TCycle::Ended : TCycle::BetweenQuestions;
    return result;
}

bool TExercise::ExplanationAvailable() const {
    return Cycle_ == TCycle::BetweenQuestions || Cycle_ == TCycle::Ended;
}

TExplanation TExercise::Explanation() const {
    if (!ExplanationAvailable())
        return {};
    return ExplainAnswer(Adjectives_[static_cast<std::size_t>(Current_)], EvaluatedTicked_,
                         EvaluatedTyped_);
}

std::string TExercise::QuestionsBoxText() const {
    return std::to_string(QuestionsTotal_);
}

bool TExercise::SetQuestionsFromText(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    const TQuestionsChoice choice = ChooseQuestions(text, AdjCount_);
    QuestionsOption_ = choice.Questions;
    return choice.BroughtIntoRange;
}

bool TExercise::EndingToggleAllowed() const {
    return Cycle_ != TCycle::AnswerAwaited;
}

void TExercise::SetExcludeRegularOption(bool exclude) {
    ExcludeRegularOption_ = exclude;
}

void TExercise::SetActiveField(std::string_view tag) {
    ActiveField_ = tag;
}

std::string TExercise::QuestionLabel() const {
    if (QuestionNo_ == 0) {
        return "Question:";
    }
    return "Question " + std::to_string(QuestionNo_) + " / " + std::to_string(QuestionsTotal_);
}

std::string TExercise::NothingToAskText() const {
    if (AdjCount_ == 0) {
        return std::string(kEmptyListText);
    }
    if (ExcludeRegular_ && IrregCount_ == 0) {
        return std::string(kNoIrregularText);
    }
    // With entries to ask, a total of 0 means the number of questions was never set: the list
    // could not be read to its end at start-up, which stopped the start-up steps.
    if (QuestionsTotal_ == 0) {
        return std::string(kNoQuestionsSetText);
    }
    return std::string(kAllAskedText);
}

const std::string& TExercise::ShownMS() const {
    return ShownMS_;
}

TScore TExercise::Score() const {
    return Score_;
}

const std::string& TExercise::Answer(TEnding ending) const {
    return Answers_.*kEndingTypes[ending].Form;
}

} // namespace flexalia
