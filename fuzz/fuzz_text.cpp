// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes through the character routines: counts, substrings and the trim stay inside the
// text, agree with one another and with the plain model of the rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/utf8.h"
#include "textmodel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace flexalia;
    if (size < 2)
        return 0;
    const int start = static_cast<int8_t>(data[0]);
    const int count = static_cast<int8_t>(data[1]);
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const int chars = CharCount(text);
    if (chars < 0 || static_cast<std::size_t>(chars) > text.size())
        std::abort();
    if (CharCopy(text, 1, chars) != text)
        std::abort();

    const std::string piece = CharCopy(text, start, count);
    if (piece.size() > text.size() || text.find(piece) == std::string_view::npos)
        std::abort();
    if (count >= 0 && CharCount(piece) > count)
        std::abort();

    const std::string trimmed = TrimText(text);
    if (trimmed.size() > text.size() || text.find(trimmed) == std::string_view::npos)
        std::abort();
    if (TrimText(trimmed) != trimmed)
        std::abort();

    // And the plain model of the rules agrees on every text.
    if (chars != static_cast<int>(model::Split(text).size()) ||
        piece != model::Copy(text, start, count) || trimmed != model::Trim(text))
        std::abort();
    return 0;
}
