// SPDX-License-Identifier: GPL-3.0-or-later
// The names a screen reader gives the main window's controls, which the spoken lines use
// too, and the nine accent buttons with the letters they add.
#pragma once

#include <array>
#include <string_view>

#include "inflection/endings.h"
#include "window/windowstate.h"

namespace flexalia {

// The answer fields are named by their ending types in full (EndingName): "féminin singulier".
inline constexpr std::string_view kMSName = "masculin singulier";
inline constexpr std::string_view kEvaluationName = "évaluation";

// The score fields, in the order of TScore: questions, correct, false, success.
inline constexpr std::array<std::string_view, 4> kScoreNames{
    "questions posées", "réponses correctes", "réponses fausses", "réussite"};

// Each button's object name (the same on the desktop and the page), its letter (one
// precomposed code point, in UTF-8) and its name.
struct TAccent {
    std::string_view Id;
    std::string_view Letter;
    std::string_view Name;
};
inline constexpr std::array<TAccent, 9> kAccents{{
    {"btAcirc", "â", "a accent circonflexe"},
    {"btEaigu", "é", "e accent aigu"},
    {"btEgrave", "è", "e accent grave"},
    {"btEcirc", "ê", "e accent circonflexe"},
    {"btEtrema", "ë", "e tréma"},
    {"btIcirc", "î", "i accent circonflexe"},
    {"btItrema", "ï", "i tréma"},
    {"btUcirc", "û", "u accent circonflexe"},
    {"btCcedil", "ç", "c cédille"},
}};

constexpr TControl AnswerControl(TEnding ending) {
    return static_cast<TControl>(static_cast<int32_t>(TControl::AnswerFS) +
                                 static_cast<int32_t>(ending));
}
// Whether `control` is an answer field; EndingOfControl then gives its ending type.
constexpr bool IsAnswerControl(TControl control) {
    return control == TControl::AnswerFS || control == TControl::AnswerMP ||
           control == TControl::AnswerFP;
}
constexpr TEnding EndingOfControl(TControl control) {
    return static_cast<TEnding>(static_cast<int32_t>(control) -
                                static_cast<int32_t>(TControl::AnswerFS));
}

} // namespace flexalia
