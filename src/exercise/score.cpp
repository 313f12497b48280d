// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/score.h"

#include <cmath>

namespace flexalia {

int SuccessPercent(int32_t correct, int32_t questions) {
    if (questions <= 0) {
        return 0;
    }
    // The quotient first, then the factor: 23 / 40 * 100 lands just below 57.5 and must give 57.
    const double p = static_cast<double>(correct) / static_cast<double>(questions) * 100.0;
    const double below = std::floor(p);
    const double rest = p - below;
    double rounded = below;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0)) {
        rounded = below + 1.0;
    }
    return static_cast<int>(rounded);
}

TColour SuccessColourOf(int percent) {
    if (percent >= 60) {
        return TColour::Lime;
    }
    if (percent >= 50) {
        return TColour::Yellow;
    }
    return TColour::Red;
}

} // namespace flexalia
