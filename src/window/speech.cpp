// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/speech.h"

#include "explanation/spokenanswer.h"
#include "window/controls.h"

namespace flexalia {

std::string SpokenQuestion(std::string_view label, std::string_view ms) {
    std::string spoken(label);
    spoken += " : ";
    spoken += ms;
    return spoken;
}

std::string SpokenVerdict(const TEvaluation& evaluation, const TExercise& exercise) {
    std::string spoken = evaluation.Lines.empty() ? std::string() : evaluation.Lines.front();
    const TExplanation explanation = exercise.Explanation();
    const char* separator = " ";
    for (const TFormExplanation& form : explanation.Forms) {
        if (!evaluation.Red[form.Ending]) {
            continue;
        }
        spoken += separator;
        spoken += EndingName(form.Ending);
        spoken += " : ";
        spoken += SpokenAnswer(explanation.MS, form.Typed, form.Expected);
        separator = ". ";
    }
    return spoken;
}

std::string SpokenScore(const TScore& score) {
    const std::string* texts[] = {&score.Questions, &score.Correct, &score.False, &score.Success};
    std::string spoken;
    for (std::size_t i = 0; i < kScoreNames.size(); ++i) {
        if (i > 0) {
            spoken += ", ";
        }
        spoken += kScoreNames[i];
        spoken += ' ';
        spoken += *texts[i];
    }
    return spoken;
}

std::string SpokenQuestionsBroughtIntoRange(int32_t questions) {
    return std::string(kQuestionsBoxPrompt) + " ramené à " + std::to_string(questions);
}

} // namespace flexalia
