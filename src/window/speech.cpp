// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/speech.h"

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
    const char* separator = " ";
    for (TEnding ending : kEndings) {
        if (!evaluation.Red[ending]) {
            continue;
        }
        spoken += separator;
        spoken += EndingName(ending);
        spoken += " : ";
        spoken += exercise.Answer(ending);
        separator = ", ";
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
