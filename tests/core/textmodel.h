// SPDX-License-Identifier: GPL-3.0-or-later
// The character rules written plainly, to hold the fast text routines to: a lead byte
// 0xC0-0xDF, 0xE0-0xEF or 0xF0-0xF7 with its 1, 2 or 3 continuation bytes is one character,
// every other byte (a broken or stray sequence included) is one character of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flexalia::model {

// Encodes one code point the ordinary way.
inline std::string U8(char32_t cp) {
    std::string out;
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
    return out;
}

inline std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> chars;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        std::size_t trail = 0;
        if (lead >= 0xC0 && lead <= 0xDF)
            trail = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
            trail = 2;
        else if (lead >= 0xF0 && lead <= 0xF7)
            trail = 3;
        std::size_t size = 1;
        if (trail > 0 && pos + trail < text.size()) {
            size = trail + 1;
            for (std::size_t i = 1; i <= trail; ++i) {
                const auto b = static_cast<unsigned char>(text[pos + i]);
                if (b < 0x80 || b > 0xBF)
                    size = 1;
            }
        }
        chars.emplace_back(text.substr(pos, size));
        pos += size;
    }
    return chars;
}

// Characters `start` (from 1) to `start + count - 1`, those that exist.
inline std::string Copy(std::string_view text, int start, int count) {
    const std::vector<std::string> chars = Split(text);
    std::string piece;
    for (int i = start; start >= 1 && count >= 1 && i < start + count; ++i)
        if (i <= static_cast<int>(chars.size()))
            piece += chars[static_cast<std::size_t>(i - 1)];
    return piece;
}

// Whether one character is in the trim set: a well-formed character (the shortest form of a
// scalar value) that is a control, a blank, U+0080 to U+00A0, U+2007, U+200E, U+200F, U+2026
// or U+FEFF.
inline bool Trimmed(const std::string& c) {
    char32_t cp = static_cast<unsigned char>(c[0]);
    if (c.size() == 1 && cp >= 0x80)
        return false;
    if (c.size() > 1) {
        cp &= 0x7F >> c.size();
        for (std::size_t i = 1; i < c.size(); ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(c[i]) & 0x3F);
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF || U8(cp) != c)
            return false;
    }
    return cp <= 0x20 || (cp >= 0x7F && cp <= 0xA0) || cp == 0x2007 || cp == 0x200E ||
           cp == 0x200F || cp == 0x2026 || cp == 0xFEFF;
}

inline std::string Trim(std::string_view text) {
    const std::vector<std::string> chars = Split(text);
    std::size_t first = 0;
    std::size_t last = chars.size();
    while (first < last && Trimmed(chars[first]))
        ++first;
    while (last > first && Trimmed(chars[last - 1]))
        --last;
    std::string trimmed;
    for (std::size_t i = first; i < last; ++i)
        trimmed += chars[i];
    return trimmed;
}

} // namespace flexalia::model
