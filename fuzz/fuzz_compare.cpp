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
#include "explanation/spokenanswer.h"
#include "text/letters.h"
#include "text/utf8.h"

namespace {

bool HasBidiControl(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const flexalia::TWellFormed c = flexalia::WellFormedAt(text, pos);
        if (c.Size != 0 && flexalia::IsBidiControl(c.CodePoint))
            return true;
        pos += c.Size == 0 ? 1 : c.Size;
    }
    return false;
}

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
    // No control of the direction of text is left for the explanation's lines to show.
    if (HasBidiControl(ShownBidiControls(answer)))
        std::abort();
    // The spoken answer is built for any pair, the form standing for its masculine singular.
    if (!SpokenAnswer(form, answer, form).starts_with("vous "))
        std::abort();
    return 0;
}
