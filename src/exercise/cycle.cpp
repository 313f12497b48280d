// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/cycle.h"

namespace flexalia {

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

} // namespace flexalia
