// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a help file: every line comes out as valid UTF-8 without a line-end byte, the
// text never grows, text that is already valid passes unchanged, decoding twice changes
// nothing more, and the shown text is the lines joined.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "text/decode.h"

namespace {

// Checked by code points rather than by the decoder's table, so that a fault shared by the
// decoder and this check is unlikely.
bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        std::size_t size = 0;
        std::uint32_t cp = 0;
        if (lead < 0x80) {
            size = 1;
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            size = 2;
            cp = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            size = 3;
            cp = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            size = 4;
            cp = lead & 0x07u;
        } else {
            return false;
        }
        if (pos + size > text.size())
            return false;
        for (std::size_t i = 1; i < size; ++i) {
            const auto byte = static_cast<unsigned char>(text[pos + i]);
            if ((byte & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (byte & 0x3Fu);
        }
        static constexpr std::uint32_t kLowest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLowest[size] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        pos += size;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace flexalia;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string text = DecodeText(bytes);
    if (text.size() > bytes.size() || !IsValidUtf8(text))
        std::abort();
    if (IsValidUtf8(bytes) && text != bytes)
        std::abort();
    if (DecodeText(text) != text)
        std::abort();

    const std::vector<std::string> lines = DecodeLines(bytes);
    std::size_t total = 0;
    for (const std::string& line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos || !IsValidUtf8(line))
            std::abort();
        total += line.size();
    }
    // Every line but the last ends with at least one line-end byte of its own.
    if (total + (lines.empty() ? 0 : lines.size() - 1) > text.size())
        std::abort();
    if (DecodeLines(text) != lines)
        std::abort();

    // The shown text is those lines joined by LF.
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i)
        joined += (i > 0 ? "\n" : "") + lines[i];
    if (DecodeShownText(bytes) != joined)
        std::abort();
    return 0;
}
