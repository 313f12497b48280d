// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the options that steer the next exercise: the number of questions that the
// number-of-questions box's text gives, and its bounds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace flexalia {

// The number of questions the box's text gives for a list of `adjCount` entries: at least 10,
// then at most adjCount, in that order, and whether the number typed had to be brought into
// those bounds. Throws TError when the text is not a decimal integer (leading blanks and a
// sign allowed). The empty text is the caller's to handle.
struct TQuestionsChoice {
    int32_t Questions = 0;
    bool BroughtIntoRange = false;
};
TQuestionsChoice ChooseQuestions(std::string_view text, int32_t adjCount);

// The bounds in words, for the box's description: "entre 10 et 581".
std::string QuestionsRangeText(int32_t adjCount);

} // namespace flexalia
