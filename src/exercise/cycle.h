// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of the exercise cycle, with the caption and enabled state of the action button
// at each step.
#pragma once

#include <string_view>

namespace flexalia {

enum class TCycle { ReadyToStart, AnswerAwaited, BetweenQuestions, Ended };

std::string_view CycleCaption(TCycle cycle); // "Commencer", "Réponse", "Question"
bool CycleEnabled(TCycle cycle);

} // namespace flexalia
