// SPDX-License-Identifier: GPL-3.0-or-later
// The French texts of the exercise's dialogs: its messages and the number-of-questions box.
#pragma once

#include <string_view>

namespace flexalia {

inline constexpr std::string_view kMessageCaption = "Flexalia français";
inline constexpr std::string_view kInvalidSelectionCaption = "Sélection invalide";
inline constexpr std::string_view kInvalidSelectionText =
    "Il faut choisir au moins une terminaison à trouver!";
inline constexpr std::string_view kEndOfExerciseText = "Fin de l'exercice.";

// Why no question can be drawn (TExercise::NothingToAskText).
inline constexpr std::string_view kEmptyListText =
    "La liste des adjectifs est vide: il n'y a aucune question à poser.";
inline constexpr std::string_view kNoIrregularText =
    "La liste ne contient aucun adjectif irrégulier: il n'y a aucune question à poser quand "
    "les adjectifs réguliers sont exclus.";
inline constexpr std::string_view kNoQuestionsSetText =
    "L'exercice compte zéro question: choisissez le nombre de questions dans le menu "
    "« Options », puis commencez un nouvel exercice.";
inline constexpr std::string_view kAllAskedText =
    "Toutes les questions de l'exercice ont été posées.";

inline constexpr std::string_view kQuestionsBoxCaption = "Flexalia français.";
inline constexpr std::string_view kQuestionsBoxPrompt = "Nombre de questions";

} // namespace flexalia
