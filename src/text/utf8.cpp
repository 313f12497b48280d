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

inline bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Start of the last character of text[first, end), where both are character boundaries and
// first < end. Characters are defined reading forwards, but a byte that is not a continuation
// byte always starts one, and a continuation byte ends a character only with its lead at most
// three bytes before it; so the end of a word is found without walking the whole word.
std::size_t LastCharStart(std::string_view text, std::size_t first, std::size_t end) {
    if (!IsContinuation(Byte(text, end - 1)))
        return end - 1;
    const std::size_t stop = end - first > 4 ? end - 4 : first;
    for (std::size_t start = end - 1; start-- > stop;) {
        if (!IsContinuation(Byte(text, start)))
            return CharSize(text, start) == end - start ? start : end - 1;
    }
    return end - 1; // a stray continuation byte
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
    // Blanks are the usual padding; an ASCII byte is always a character of its own, at either
    // end, so those are dropped without decoding anything.
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end) {
        const unsigned char byte = Byte(text, first);
        if (byte < 0x80) {
            if (!InTrimSet(byte))
                break;
            ++first;
            continue;
        }
        const std::size_t size = CharSize(text, first);
        if (!InTrimSet(DecodeWellFormed(text, first, size)))
            break;
        first += size;
    }
    while (end > first) {
        const unsigned char byte = Byte(text, end - 1);
        if (byte < 0x80) {
            if (!InTrimSet(byte))
                break;
            --end;
            continue;
        }
        const std::size_t start = LastCharStart(text, first, end);
        if (!InTrimSet(DecodeWellFormed(text, start, end - start)))
            break;
        end = start;
    }
    return std::string(text.substr(first, end - first));
}

} // namespace flexalia
