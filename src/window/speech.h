// SPDX-License-Identifier: GPL-3.0-or-later
// The sentences a screen reader is told as the exercise goes on. The screen shows the same
// facts in columns and abbreviations; these say them in words, by the controls' names.
#pragma once

#include <string>
#include <string_view>

#include "exercise/exercise.h"

namespace flexalia {

// "Question 3 / 20 : grand": the label, then the word to inflect.
std::string SpokenQuestion(std::string_view label, std::string_view ms);

// The memo's first line, then each wrong field by its name with what was typed and its
// correct form, the differing letters spelled (see SpokenAnswer): "Faux! Réponse correcte:
// féminin pluriel : vous avez écrit grande ; la forme correcte est grandes, avec e s à la fin".
std::string SpokenVerdict(const TEvaluation& evaluation, const TExercise& exercise);

// Each score field's name and text: "questions posées 3, réponses correctes 2, ...".
std::string SpokenScore(const TScore& score);

// What the number of questions became when the number typed lay outside its range.
std::string SpokenQuestionsBroughtIntoRange(int32_t questions);

} // namespace flexalia
