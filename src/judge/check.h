// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checking a list before use: every entry with the three forms the program asks for, and
// whatever in the list the program takes otherwise than its author may have meant.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/adjectives.h"
#include "judge/dictionary.h"

namespace flexalia {

struct TCheckCounts {
    int32_t Entries = 0;
    int32_t Irregular = 0;
    int32_t EmptyForm = 0;  // entries that no learner can answer: no word, feminine or plural
    int32_t TooShort = 0;   // lines the program skips because they end before the second code
    int32_t Misaligned = 0; // entries whose codes stand out of their columns
    int32_t Unattested = 0; // entries whose forms the dictionary does not attest
    int32_t Doubled = 0;    // words listed more than once with different forms
    int32_t Repeated = 0;   // words listed more than once with the same forms (a remark)

    // Nothing amiss: a word repeated with the same forms asks nothing wrong.
    bool Sound() const {
        return EmptyForm == 0 && TooShort == 0 && Misaligned == 0 && Unattested == 0 &&
               Doubled == 0;
    }
};

// How a word listed more than once stands on one of its lines.
enum class TRepeat {
    None,
    SameForms,  // its other lines give the same forms: a remark
    OtherForms, // some give other forms: a fault, as the program asks one or the other
};

// One line of a check's report: an entry, or a line that the program skips silently.
struct TCheckedLine {
    int32_t Number = 0;
    bool Skipped = false; // a line too short to hold its codes, which the program skips
    int32_t Entry = -1;   // the entry's index in the list, for an entry
    TAdjective Adjective; // the entry as the program reads it
    bool Fault = false;   // marked "!": anything amiss but a repeat with the same forms
    bool NoWord = false;
    bool EmptyForm = false;
    bool Misaligned = false; // its codes stand out of their columns
    std::string LaidOut;     // the line as format lays it out, when a layout can be told
    bool Unattested = false; // the dictionary does not attest its forms
    TRepeat Repeat = TRepeat::None;
    // The word's other lines (the first few of each kind), and how many there are.
    std::vector<int32_t> SameLines;
    std::vector<int32_t> OtherLines;
    std::size_t SameCount = 0;
    std::size_t OtherCount = 0;
    std::vector<std::string> Notes; // each remark on the line, as the report words it
    std::string Text;               // the line of the report, with its line end
};

// Reads the list `path` and hands `take`, in the list's order, one line for every entry with its
// forms and one for every line the program skips silently, its author unaware. A line whose
// codes stand out of their columns is shown laid out; an entry whose forms `dictionary` (when
// there is one) does not attest is shown with what the dictionary has; a word listed more than
// once names the other lines it stands on, as a fault when their forms differ, since the
// program then asks one or the other at random. Throws TError when
// the list cannot be read, and then nothing has been handed over: the lines are told only of a
// list read whole. `checked`, when given, is told of each line once it is checked, before
// anything is handed over, for a report of the progress.
TCheckCounts CheckList(const std::string& path, TFrenchDictionary* dictionary,
                       const std::function<void(const TCheckedLine&)>& take,
                       const TLineVisitor& checked = {});

// The same, with only the text of each line handed to `write`.
TCheckCounts CheckList(const std::string& path, TFrenchDictionary* dictionary,
                       const std::function<void(std::string_view)>& write,
                       const TLineVisitor& checked = {});

// The same check of a list held in memory, read as ParseAdjectives reads it (and refused, by
// TError, over the same limit).
TCheckCounts CheckContent(std::string_view content, TFrenchDictionary* dictionary,
                          const std::function<void(const TCheckedLine&)>& take);

// The line that ends the check: the counts, and each kind of fault that occurred.
std::string CheckSummary(const TCheckCounts& counts);

} // namespace flexalia
