// SPDX-License-Identifier: GPL-3.0-or-later
#include "explanation/comparison.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "text/letters.h"
#include "text/utf8.h"

namespace flexalia {
namespace {

using TUnit = TTypedLetter;

enum class TOp : uint8_t { Same, Replace, Extra, Missing };

// Beyond this many cells the middle of two long texts is taken as one difference: an answer
// field can hold thousands of characters, and a form is a few dozen.
constexpr std::size_t kAlignCells = std::size_t{1} << 16;

// The fewest replaced, extra and missing characters that turn `a` into `b` (edit distance),
// as one step per character.
std::vector<TOp> Align(const std::vector<TUnit>& a, const std::vector<TUnit>& b) {
    const auto same = [&](std::size_t i, std::size_t j) { return a[i].Bytes == b[j].Bytes; };
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && same(head, head))
        ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           same(a.size() - 1 - tail, b.size() - 1 - tail))
        ++tail;
    const std::size_t n = a.size() - head - tail;
    const std::size_t m = b.size() - head - tail;

    std::vector<TOp> middle;
    if (n == 0 || m == 0 || (n + 1) * (m + 1) > kAlignCells) {
        const std::size_t replaced = std::min(n, m);
        middle.assign(replaced, TOp::Replace);
        middle.insert(middle.end(), n - replaced, TOp::Extra);
        middle.insert(middle.end(), m - replaced, TOp::Missing);
    } else {
        // cost[i][j]: steps from the first i characters of the middle of a to the first j of b.
        std::vector<uint32_t> cost((n + 1) * (m + 1));
        const auto at = [&](std::size_t i, std::size_t j) -> uint32_t& {
            return cost[i * (m + 1) + j];
        };
        for (std::size_t i = 0; i <= n; ++i)
            at(i, 0) = static_cast<uint32_t>(i);
        for (std::size_t j = 0; j <= m; ++j)
            at(0, j) = static_cast<uint32_t>(j);
        for (std::size_t i = 1; i <= n; ++i)
            for (std::size_t j = 1; j <= m; ++j)
                at(i, j) =
                    std::min({at(i - 1, j - 1) + (same(head + i - 1, head + j - 1) ? 0u : 1u),
                              at(i - 1, j) + 1, at(i, j - 1) + 1});
        std::size_t i = n;
        std::size_t j = m;
        while (i > 0 || j > 0) {
            if (i > 0 && j > 0 && same(head + i - 1, head + j - 1) &&
                at(i, j) == at(i - 1, j - 1)) {
                middle.push_back(TOp::Same);
                --i, --j;
            } else if (i > 0 && j > 0 && at(i, j) == at(i - 1, j - 1) + 1) {
                middle.push_back(TOp::Replace);
                --i, --j;
            } else if (i > 0 && at(i, j) == at(i - 1, j) + 1) {
                middle.push_back(TOp::Extra);
                --i;
            } else {
                middle.push_back(TOp::Missing);
                --j;
            }
        }
        std::reverse(middle.begin(), middle.end());
    }

    std::vector<TOp> ops(head, TOp::Same);
    ops.insert(ops.end(), middle.begin(), middle.end());
    ops.insert(ops.end(), tail, TOp::Same);
    return ops;
}

void AddPiece(std::vector<TPiece>& pieces, std::string_view text, bool differs) {
    if (!pieces.empty() && pieces.back().Differs == differs && !differs)
        pieces.back().Text += text;
    else
        pieces.push_back({std::string(text), differs});
}

std::string Join(const std::vector<TUnit>& units, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < units.size(); ++i)
        out += units[i].Bytes;
    return out;
}

// The beginning the two share, in characters. It stops before a doubled letter of either
// text, so that "rosse" for "rose" reads as the ending "sse" for "se".
std::size_t SharedBeginning(const std::vector<TUnit>& a, const std::vector<TUnit>& b) {
    std::size_t p = 0;
    while (p < a.size() && p < b.size() && a[p].Bytes == b[p].Bytes)
        ++p;
    if (p > 0 && ((p < a.size() && a[p].Bytes == a[p - 1].Bytes) ||
                  (p < b.size() && b[p].Bytes == b[p - 1].Bytes)))
        --p;
    return p;
}

TMistakeKind KindOf(std::string_view answer, std::string_view expected, const std::vector<TUnit>& a,
                    const std::vector<TUnit>& b) {
    const std::string composed = ComposeLetters(answer);
    if (composed == expected)
        return TMistakeKind::Accents; // only how the accents were typed
    if (WithoutBlanks(composed) == WithoutBlanks(expected))
        return TMistakeKind::Blanks;
    if (WithoutBlanks(answer).empty())
        return TMistakeKind::Empty;
    if (LowerCase(composed) == LowerCase(expected))
        return TMistakeKind::Capitals;
    if (WithoutAccents(composed) == WithoutAccents(expected))
        return TMistakeKind::Accents;
    // The form's beginning is right, up to at least its middle or its last three characters:
    // the ending is what differs ("vifx" for "vives", not "grèque" for "grecque").
    const std::size_t shared = SharedBeginning(a, b);
    if (shared > 0 && (2 * shared >= b.size() || b.size() - shared <= 3))
        return TMistakeKind::Ending;
    return TMistakeKind::Other;
}

} // namespace

TComparison CompareAnswer(std::string_view answer, std::string_view expected) {
    TComparison result;
    if (answer == expected) {
        if (!answer.empty()) {
            result.AnswerPieces.push_back({std::string(answer), false});
            result.ExpectedPieces.push_back({std::string(expected), false});
        }
        return result;
    }
    const std::vector<TUnit> a = TypedLetters(answer);
    const std::vector<TUnit> b = TypedLetters(expected);
    result.Kind = KindOf(answer, expected, a, b);
    result.OnlySplitLetters = ComposeLetters(answer) == expected;
    if (result.Kind == TMistakeKind::Ending) {
        const std::size_t shared = SharedBeginning(a, b);
        result.TypedEnding = Join(a, shared);
        result.ExpectedEnding = Join(b, shared);
    }
    for (const TUnit& unit : a) {
        if (!unit.Marks.empty()) {
            const char32_t letter =
                unit.Marks.size() == 1 ? ComposedLetter(unit.Base, unit.Marks[0]) : 0;
            // Every combining accent (U+0300 to U+036F) takes two bytes.
            const std::string_view alone =
                unit.Bytes.substr(0, unit.Bytes.size() - 2 * unit.Marks.size());
            result.SplitLetters.push_back({std::string(unit.Bytes), std::string(alone),
                                           letter == 0 ? std::string() : ComposeLetters(unit.Bytes),
                                           unit.Marks});
        }
    }

    const std::vector<TOp> ops = Align(a, b);
    std::size_t i = 0;
    std::size_t j = 0;
    for (std::size_t k = 0; k < ops.size();) {
        if (ops[k] == TOp::Same) {
            AddPiece(result.AnswerPieces, a[i++].Bytes, false);
            AddPiece(result.ExpectedPieces, b[j++].Bytes, false);
            ++k;
            continue;
        }
        TDifference difference;
        for (; k < ops.size() && ops[k] != TOp::Same; ++k) {
            if (ops[k] != TOp::Missing)
                difference.Typed += a[i++].Bytes;
            if (ops[k] != TOp::Extra)
                difference.Expected += b[j++].Bytes;
        }
        AddPiece(result.AnswerPieces, difference.Typed, true);
        AddPiece(result.ExpectedPieces, difference.Expected, true);
        result.Differences.push_back(std::move(difference));
    }
    return result;
}

} // namespace flexalia
