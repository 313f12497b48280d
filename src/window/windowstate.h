// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows after a command: the picture of every control, and the ordered
// steps (spoken lines, a message box, the focus, the fields' clearing) that lead to it.
//
// Every member is a string, a bool, an int-sized enum, a value struct or a vector of them, so
// that a state crosses into JavaScript whole, as one record. The enums are declared here and
// nowhere else; each one's names stand beside it, in its order, for a front end that reads
// them by name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exercise/score.h"
#include "inflection/endings.h"

namespace flexalia {

// The controls that the steps name. The three answer fields stand in the order of TEnding,
// so that AnswerControl(ending) is AnswerFS plus its index.
enum class TControl : int32_t {
    None,         // no control: the window itself holds the focus
    ActionButton, // btQuestion
    AnswerFS,     // edAdjFS
    AnswerMP,     // edAdjMP
    AnswerFP,     // edAdjFP
    MenuNew,      // the item "Nouveau" of the menu "Exercice", shown in its open menu
    MenuReview,   // the item "Revoir les erreurs", likewise
};
inline constexpr std::array<std::string_view, 7> kControlNames{
    "None", "ActionButton", "AnswerFS", "AnswerMP", "AnswerFP", "MenuNew", "MenuReview"};

enum class TStepKind : int32_t {
    Announce,     // the screen reader is told Text
    Message,      // a modal message box (Icon, Caption, Text); the steps after it wait for OK
    Focus,        // the focus moves to Control; a menu item's menu opens with it active
    SelectAll,    // the answer field Control selects its whole text, the caret at the end
    ResetFields,  // each field whose Reset is set takes its Text, with no undo history
    EnableAction, // the action button takes ActionEnabled
    Explain,      // the explanation of the latest answer opens (TDrill::Explanation)
};
inline constexpr std::array<std::string_view, 7> kStepKindNames{
    "Announce", "Message", "Focus", "SelectAll", "ResetFields", "EnableAction", "Explain"};

enum class TMessageIcon : int32_t { Information, Error };
inline constexpr std::array<std::string_view, 2> kMessageIconNames{"Information", "Error"};

// One step; the members that its kind does not name are left empty.
struct TStep {
    TStepKind Kind = TStepKind::Announce;
    TControl Control = TControl::None;
    TMessageIcon Icon = TMessageIcon::Information;
    std::string Caption;
    std::string Text;
    bool operator==(const TStep&) const = default;
};

// An ending type: its answer field and its item in "Terminaisons à trouver".
struct TAnswerState {
    std::string Text; // what the field holds
    bool Enabled = true;
    bool Red = false;
    bool Reset = false; // Text replaces the field's text at the ResetFields step
    bool Ticked = true; // the menu item's check mark
    bool operator==(const TAnswerState&) const = default;
};

struct TWindowState {
    std::string Caption;                      // of the action button
    bool ActionEnabled = true;                // applied at an EnableAction step, never before
    std::string QuestionLabel;                // "Question:" or "Question 3 / 20"
    std::string MS;                           // the masculine singular shown
    std::vector<TAnswerState> Answers;        // FS, MP, FP
    std::vector<std::string> EvaluationLines; // the memo's lines, in order
    TScore Score;                             // the four score texts and the colour
    bool ReviewEnabled = false;               // "Revoir les erreurs"
    bool ExplainEnabled = false;              // "Expliquer la réponse"
    bool ExcludeRegularChecked = false;       // "Exclure adjectifs réguliers"
    std::vector<TStep> Steps;                 // what this command does, in order

    TAnswerState& Answer(TEnding ending) { return Answers[static_cast<std::size_t>(ending)]; }
    const TAnswerState& Answer(TEnding ending) const {
        return Answers[static_cast<std::size_t>(ending)];
    }
};

} // namespace flexalia
