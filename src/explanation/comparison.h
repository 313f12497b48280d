// SPDX-License-Identifier: GPL-3.0-or-later
// Where a typed answer differs from the expected form, and what kind of mistake it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flexalia {

enum class TMistakeKind {
    None,     // the answer is the form, byte for byte
    Accents,  // the same letters once accents are set aside ("premiere" for "première")
    Capitals, // the same letters once capitals are made small
    Blanks,   // the same text once blanks are taken out
    Empty,    // nothing typed but blanks
    Ending,   // a shared beginning, and a different ending
    Other,
};

// A run of a text: the same in the answer and in the form, or differing. A differing piece of
// the answer can be empty: something of the form is missing there (and the other way round).
struct TPiece {
    std::string Text;
    bool Differs = false;
};

// One place where the answer and the form part.
struct TDifference {
    std::string Typed;    // empty: missing from the answer
    std::string Expected; // empty: too much in the answer
};

// A letter typed with an accent of its own after it ("e" then U+0301), which is not the
// precomposed letter the form holds even where it looks the same.
struct TSplitLetter {
    std::string Typed;    // the letter and its accents, as typed
    std::string Letter;   // the letter alone
    std::string Composed; // the precomposed letter ("é"), empty where French has none
    std::u32string Marks; // the combining accents, in order
};

struct TComparison {
    TMistakeKind Kind = TMistakeKind::None;
    // From an alignment on characters, a letter with its combining accents counting as one;
    // the pieces of the answer put together give the answer, those of the form the form.
    std::vector<TPiece> AnswerPieces;
    std::vector<TPiece> ExpectedPieces;
    std::vector<TDifference> Differences;
    // Kind Ending: the two endings after the beginning they share (either may be empty).
    std::string TypedEnding;
    std::string ExpectedEnding;
    std::vector<TSplitLetter> SplitLetters;
    // The answer is the form once its split letters are joined: only how accents were typed.
    bool OnlySplitLetters = false;
};

// Compares exactly, as the evaluation does: Kind is None exactly when the two are equal.
// Any bytes are accepted; those that are not UTF-8 count as characters of their own.
TComparison CompareAnswer(std::string_view answer, std::string_view expected);

} // namespace flexalia
