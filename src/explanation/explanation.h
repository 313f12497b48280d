// SPDX-License-Identifier: GPL-3.0-or-later
// The explanation of an evaluated answer: for each form asked, the learner's text against the
// form, the kind of mistake, and the rule that gave the form; and its text for the learner.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/adjectives.h"
#include "explanation/comparison.h"
#include "inflection/endings.h"
#include "inflection/rules.h"

namespace flexalia {

struct TFormExplanation {
    TEnding Ending = TEnding::FS;
    std::string Typed;    // the learner's text
    std::string Expected; // the form the rules give
    TRule Rule = TRule::NoRule;
    TComparison Comparison; // Kind None: the answer is right
    bool Right() const { return Comparison.Kind == TMistakeKind::None; }
};

struct TExplanation {
    std::string MS;
    std::vector<TFormExplanation> Forms; // the ending types asked, in the order FS, MP, FP
};

// The explanation of the answers typed for `entry`, for the ending types ticked.
TExplanation ExplainAnswer(const TAdjective& entry, const TByEnding<bool>& ticked,
                           const TByEnding<std::string>& typed);

// `text` with each control of the direction of text shown by its code ("<U+202E>"): typed or
// pasted into an answer, such a control would turn the rest of the line that quotes it right
// to left. Its code reads the same on every front end and tells the learner what made an
// answer that looks right wrong.
std::string ShownBidiControls(std::string_view text);

// The pieces of a text with each differing piece in brackets, empty ones ("[]") where something
// of the other text is missing: "acti[f]e", "blanc[]e"; "(vide)" for an empty text.
std::string MarkedText(const std::vector<TPiece>& pieces);

// What kind of mistake it is, in a French sentence without its final stop.
std::string MistakeText(const TComparison& comparison);

// The differing places, one phrase each: « f » au lieu de « v », il manque « h », « s » en trop.
std::vector<std::string> DifferenceTexts(const TComparison& comparison);

// For each letter typed with a separate accent, what it is and what the form wants.
std::vector<std::string> SplitLetterTexts(const TComparison& comparison);

// A line of an explanation, in pieces: in the lines that quote the answer and the form, each
// differing piece stands apart, in its brackets as MarkedText writes it; any other line is
// one piece, or none for the empty line between two forms. The word's line and each form's
// first line are headings.
struct TExplanationLine {
    std::vector<TPiece> Pieces;
    bool Heading = false;
    std::string Text() const; // the pieces joined
};

// The lines of one form's explanation, its heading first: the answer marked, the form, the
// kind of mistake and the rule for a wrong answer, the rule alone for a right one; then the
// section of the grammar help that teaches the rule.
std::vector<TExplanationLine> FormExplanationLayout(const TExplanation& explanation,
                                                    const TFormExplanation& form);
std::vector<std::string> FormExplanationLines(const TExplanation& explanation,
                                              const TFormExplanation& form);

// The whole explanation: the word, then each form's lines, separated by an empty line.
// In the lines of both, the controls of the direction of text are shown by their code.
std::vector<TExplanationLine> ExplanationLayout(const TExplanation& explanation);
std::vector<std::string> ExplanationLines(const TExplanation& explanation);

// A section of the grammar help that teaches rules of an explanation: its number ("1.2") and
// the forms whose rules it teaches.
struct TExplanationSection {
    std::string_view Number;
    std::vector<TEnding> Endings;
};

// The sections that teach the rules of the forms, once each, in the order of the forms.
std::vector<TExplanationSection> ExplanationSections(const TExplanation& explanation);

// The caption of the command that opens the grammar help at a section:
// "Aide grammaire 1.2 : féminin singulier, féminin pluriel".
std::string ExplanationSectionCaption(const TExplanationSection& section);

} // namespace flexalia
