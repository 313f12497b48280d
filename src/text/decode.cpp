// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/decode.h"

#include <cstddef>

namespace flexalia {

namespace {

// Bounds of the byte that follows a given lead byte; the later continuation bytes always
// lie in 0x80-0xBF. These narrowed ranges are what exclude overlong forms, surrogates and
// code points above U+10FFFF.
struct TLead {
    std::size_t size; // 0: the byte cannot begin a character of more than one byte
    unsigned char secondLow;
    unsigned char secondHigh;
};

TLead LeadOf(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF)
        return {2, 0x80, 0xBF};
    if (byte == 0xE0)
        return {3, 0xA0, 0xBF};
    if (byte == 0xED)
        return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF)
        return {3, 0x80, 0xBF};
    if (byte == 0xF0)
        return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3)
        return {4, 0x80, 0xBF};
    if (byte == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

enum class TScan { Complete, CutShort, Invalid };

// How many bytes at `pos` (pos < bytes.size(), not ASCII) belong to a well-formed character,
// and whether it is whole, cut short by the end of the input, or not a character at all.
TScan ScanCharacter(std::string_view bytes, std::size_t pos) {
    const TLead lead = LeadOf(static_cast<unsigned char>(bytes[pos]));
    if (lead.size == 0)
        return TScan::Invalid;
    for (std::size_t i = 1; i < lead.size; ++i) {
        if (pos + i >= bytes.size())
            return TScan::CutShort;
        const auto byte = static_cast<unsigned char>(bytes[pos + i]);
        const unsigned char low = i == 1 ? lead.secondLow : 0x80;
        const unsigned char high = i == 1 ? lead.secondHigh : 0xBF;
        if (byte < low || byte > high)
            return TScan::Invalid;
    }
    return TScan::Complete;
}

} // namespace

std::string DecodeText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        if (byte < 0x80) {
            // Most of a help text is ASCII: copy each run of it at once.
            std::size_t end = pos + 1;
            while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80)
                ++end;
            text.append(bytes.substr(pos, end - pos));
            pos = end;
            continue;
        }
        switch (ScanCharacter(bytes, pos)) {
        case TScan::Complete: {
            const std::size_t size = LeadOf(byte).size;
            text.append(bytes.substr(pos, size));
            pos += size;
            break;
        }
        case TScan::CutShort:
            // Only the end of the input can cut a character short.
            return text;
        case TScan::Invalid:
            text.push_back('?');
            ++pos;
            break;
        }
    }
    return text;
}

std::vector<std::string> DecodeLines(std::string_view bytes) {
    const std::string text = DecodeText(bytes);
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c != '\r' && c != '\n') {
            ++pos;
            continue;
        }
        lines.emplace_back(text, start, pos - start);
        pos += (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
        start = pos;
    }
    if (start < text.size())
        lines.emplace_back(text, start, text.size() - start);
    return lines;
}

} // namespace flexalia
