// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/utf8.h"

#include <cstdint>

namespace flexalia {

namespace {

inline unsigned char Byte(std::string_view text, std::size_t pos) {
    return static_cast<unsigned char>(text[pos]);
}

// Byte offset of character position `start` (from 1), or text.size() when the text has
// fewer characters before it.
std::size_t OffsetOf(std::string_view text, int start) {
    std::size_t pos = 0;
    for (int i = 1; i < start && pos < text.size(); ++i)
        pos += CharSize(text, pos);
    return pos;
}

// The character of `size` bytes at `pos` decoded, or -1 when those bytes are not a well-formed
// character: an overlong form, a surrogate, a value past U+10FFFF or a byte that stands alone
// without being ASCII. The trim must stop there rather than guess what the bytes meant.
int32_t DecodeWellFormed(std::string_view text, std::size_t pos, std::size_t size) {
    const unsigned char lead = Byte(text, pos);
    switch (size) {
    case 1:
        return lead < 0x80 ? lead : -1;
    case 2: {
        const int32_t cp = ((lead & 0x1F) << 6) | (Byte(text, pos + 1) & 0x3F);
        return cp >= 0x80 ? cp : -1;
    }
    case 3: {
        const int32_t cp = ((lead & 0x0F) << 12) | ((Byte(text, pos + 1) & 0x3F) << 6) |
                           (Byte(text, pos + 2) & 0x3F);
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))
            return -1;
        return cp;
    }
    default: {
        const int32_t cp = ((lead & 0x07) << 18) | ((Byte(text, pos + 1) & 0x3F) << 12) |
                           ((Byte(text, pos + 2) & 0x3F) << 6) | (Byte(text, pos + 3) & 0x3F);
        if (cp < 0x10000 || cp > 0x10FFFF)
            return -1;
        return cp;
    }
    }
}

// The blanks, control characters and invisible marks that pad the word column of the list.
// U+202F (narrow no-break space) is deliberately left out, and so are the other Unicode spaces.
bool InTrimSet(int32_t cp) {
    if (cp < 0)
        return false;
    if (cp <= 0x20)
        return true;
    if (cp >= 0x7F && cp <= 0xA0)
        return true;
    switch (cp) {
    case 0x2007:
    case 0x200E:
    case 0x200F:
    case 0x2026:
    case 0xFEFF:
        return true;
    default:
        return false;
    }
}

} // namespace

int CharCount(std::string_view text) {
    int count = 0;
    std::size_t pos = 0;
    const std::size_t size = text.size();
    while (pos < size) {
        // Plain ASCII is most of every list; step over it without the general case.
        if (Byte(text, pos) < 0x80)
            ++pos;
        else
            pos += CharSize(text, pos);
        ++count;
    }
    return count;
}

std::string CharCopy(std::string_view text, int start, int count) {
    if (start < 1 || count < 1)
        return {};
    const std::size_t from = OffsetOf(text, start);
    if (from >= text.size())
        return {};
    std::size_t to = from;
    for (int i = 0; i < count && to < text.size(); ++i)
        to += CharSize(text, to);
    return std::string(text.substr(from, to - from));
}

std::string TrimText(std::string_view text) {
    // Characters are only defined reading forwards, so both ends are found in one forward
    // pass: the left end stops at the first character that stays, the right end is just after
    // the last character that stays.
    const std::size_t size = text.size();
    std::size_t pos = 0;
    std::size_t first = size;
    std::size_t last = size;
    while (pos < size) {
        const unsigned char byte = Byte(text, pos);
        const std::size_t n = byte < 0x80 ? 1 : CharSize(text, pos);
        if (!InTrimSet(n == 1 ? (byte < 0x80 ? byte : -1) : DecodeWellFormed(text, pos, n))) {
            if (first == size)
                first = pos;
            last = pos + n;
        }
        pos += n;
    }
    if (first == size)
        return {};
    return std::string(text.substr(first, last - first));
}

} // namespace flexalia
