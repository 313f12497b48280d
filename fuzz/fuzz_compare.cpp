// SPDX-License-Identifier: GPL-3.0-or-later
// Any answer against any form: the comparison must neither fault nor lose a byte, and must
// call the answer right exactly when the two are equal, as the evaluation does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "explanation/comparison.h"
#include "explanation/explanation.h"

namespace {

std::string Joined(const std::vector<flexalia::TPiece>& pieces) {
    std::string out;
    for (const flexalia::TPiece& piece : pieces)
        out += piece.Text;
    return out;
}

} // namespace

// The first byte gives the length of the form; the form follows, then the answer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace flexalia;
    if (size < 1)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t formSize = data[0] < rest.size() ? data[0] : rest.size();
    const std::string_view form = rest.substr(0, formSize);
    const std::string_view answer = rest.substr(formSize);

    const TComparison c = CompareAnswer(answer, form);
    if ((c.Kind == TMistakeKind::None) != (answer == form))
        std::abort();
    if (c.Differences.empty() != (answer == form))
        std::abort();
    if (Joined(c.AnswerPieces) != answer || Joined(c.ExpectedPieces) != form)
        std::abort();
    if (c.Kind == TMistakeKind::Ending &&
        (!answer.ends_with(c.TypedEnding) || !form.ends_with(c.ExpectedEnding)))
        std::abort();
    // The texts for the learner are built for any comparison, a difference a phrase each.
    if (MarkedText(c.AnswerPieces).empty() || MistakeText(c).empty() ||
        DifferenceTexts(c).size() != c.Differences.size() ||
        SplitLetterTexts(c).size() != c.SplitLetters.size())
        std::abort();
    return 0;
}
