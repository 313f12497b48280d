// SPDX-License-Identifier: GPL-3.0-or-later
// The score as the windows show it: its four texts, the success rate and its colour.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace flexalia {

enum class TColour { Default, Red, Yellow, Lime };
// The colours' names, in their order, for a front end that draws them by name.
inline constexpr std::array<std::string_view, 4> kColourNames{"Default", "Red", "Yellow", "Lime"};

struct TScore {
    std::string Questions, Correct, False, Success; // empty before the first evaluation
    TColour SuccessColour = TColour::Default;
    bool operator==(const TScore&) const = default;
};

// Success rate in percent: correct / questions * 100 in double precision, in that order,
// rounded half to even. And its colour class.
int SuccessPercent(int32_t correct, int32_t questions);
TColour SuccessColourOf(int percent);

} // namespace flexalia
