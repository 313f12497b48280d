// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the options that steer the next exercise: the text of the number-of-questions
// box and the bounds of the number it gives.
#pragma once

#include <cstdint>
#include <string_view>

namespace flexalia {

inline constexpr std::string_view kQuestionsBoxCaption = "Flexalia français.";
inline constexpr std::string_view kQuestionsBoxPrompt = "Nombre de questions";

// The number of questions the box's text gives for a list of `adjCount` entries: at least 10,
// then at most adjCount, in that order. Throws TError when the text is not a decimal integer
// (leading blanks and a sign allowed). The empty text is the caller's to handle.
int32_t QuestionsFromText(std::string_view text, int32_t adjCount);

} // namespace flexalia
