// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/options.h"

#include <string>

#include "error.h"

namespace flexalia {

namespace {

constexpr int32_t kFewestQuestions = 10;

// Leading blanks, an optional sign, decimal digits and nothing else. A value beyond the
// 32-bit range is kept saturated: the bounds take it down to 10 or AdjCount anyway.
bool ParseDecimal(std::string_view text, int64_t& value) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size()) {
        return false;
    }
    constexpr int64_t kSaturated = int64_t{1} << 40;
    int64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') {
            return false;
        }
        if (magnitude < kSaturated) {
            magnitude = magnitude * 10 + (c - '0');
        }
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

TQuestionsChoice ChooseQuestions(std::string_view text, int32_t adjCount) {
    int64_t typed = 0;
    if (!ParseDecimal(text, typed)) {
        throw TError("\"" + std::string(text) + "\" is an invalid integer");
    }
    int64_t n = typed;
    if (n < kFewestQuestions) {
        n = kFewestQuestions;
    } else if (n > adjCount) {
        n = adjCount;
    }
    return {static_cast<int32_t>(n), n != typed};
}

std::string QuestionsRangeText(int32_t adjCount) {
    // With fewer entries than the fewest questions, every number gives one of two totals, and
    // the exercise asks no more than the list holds.
    if (adjCount < kFewestQuestions) {
        return "au plus " + std::to_string(adjCount);
    }
    return "entre " + std::to_string(kFewestQuestions) + " et " + std::to_string(adjCount);
}

} // namespace flexalia
