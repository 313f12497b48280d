// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "exercise/exercise.h"

namespace flexalia {

std::string_view EndingTag(TEnding ending) {
    switch (ending) {
    case TEnding::FS:
        return "FS";
    case TEnding::MP:
        return "MP";
    case TEnding::FP:
        break;
    }
    return "FP";
}

std::string_view EndingPrefix(TEnding ending) {
    switch (ending) {
    case TEnding::FS:
        return "  fém. sg.  = ";
    case TEnding::MP:
        return "  masc. pl. = ";
    case TEnding::FP:
        break;
    }
    return "  fém. pl.  = ";
}

std::optional<TEnding> EndingFromTag(std::string_view tag) {
    for (TEnding ending : kEndings) {
        if (tag == EndingTag(ending)) {
            return ending;
        }
    }
    return std::nullopt;
}

std::string_view CycleCaption(TCycle cycle) {
    switch (cycle) {
    case TCycle::ReadyToStart:
        return "Commencer";
    case TCycle::AnswerAwaited:
        return "Réponse";
    case TCycle::BetweenQuestions:
    case TCycle::Ended:
        break;
    }
    return "Question";
}

bool CycleEnabled(TCycle cycle) {
    return cycle != TCycle::Ended;
}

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
