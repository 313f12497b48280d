// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/utf8.h"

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

// The blanks, control characters and invisible marks that pad the word column of the list.
// U+202F (narrow no-break space) is deliberately left out, and so are the other Unicode spaces.
bool InTrimSet(char32_t cp) {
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

// Bounds of the byte that follows a given lead byte; the later continuation bytes always lie
// in 0x80-0xBF. These narrowed ranges are what exclude overlong forms, surrogates and code
// points above U+10FFFF.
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

} // namespace

TWellFormed WellFormedAt(std::string_view text, std::size_t pos) {
    const unsigned char lead = Byte(text, pos);
    if (lead < 0x80)
        return {1, lead, false};
    const TLead bounds = LeadOf(lead);
    if (bounds.size == 0)
        return {};
    // The payload bits of the lead: 5, 4 or 3 of them for a sequence of 2, 3 or 4 bytes.
    char32_t cp = lead & (0x7Fu >> bounds.size);
    for (std::size_t i = 1; i < bounds.size; ++i) {
        if (pos + i >= text.size())
            return {0, 0, true};
        const unsigned char byte = Byte(text, pos + i);
        const unsigned char low = i == 1 ? bounds.secondLow : 0x80;
        const unsigned char high = i == 1 ? bounds.secondHigh : 0xBF;
        if (byte < low || byte > high)
            return {};
        cp = (cp << 6) | (byte & 0x3Fu);
    }
    return {bounds.size, cp, false};
}

bool IsWellFormed(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t size = WellFormedAt(text, pos).Size;
        if (size == 0) {
            return false;
        }
        pos += size;
    }
    return true;
}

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
        const TWellFormed c = WellFormedAt(text, first);
        if (c.Size == 0 || !InTrimSet(c.CodePoint))
            break;
        first += c.Size;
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
        const TWellFormed c = WellFormedAt(text, start);
        if (c.Size != end - start || !InTrimSet(c.CodePoint))
            break;
        end = start;
    }
    return std::string(text.substr(first, end - first));
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace flexalia
