// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/letters.h"

#include <cstddef>

#include "text/utf8.h"

namespace flexalia {
namespace {

constexpr char32_t kGrave = 0x0300;
constexpr char32_t kAcute = 0x0301;
constexpr char32_t kCircumflex = 0x0302;
constexpr char32_t kTilde = 0x0303;
constexpr char32_t kDiaeresis = 0x0308;
constexpr char32_t kRing = 0x030A;
constexpr char32_t kCedilla = 0x0327;

// An accented letter with its base letter and its accent: the one table both ways.
struct TAccented {
    char32_t Letter;
    char32_t Base;
    char32_t Mark;
};

constexpr TAccented kAccented[] = {
    {U'à', U'a', kGrave},      {U'è', U'e', kGrave},      {U'ì', U'i', kGrave},
    {U'ò', U'o', kGrave},      {U'ù', U'u', kGrave},      {U'À', U'A', kGrave},
    {U'È', U'E', kGrave},      {U'Ì', U'I', kGrave},      {U'Ò', U'O', kGrave},
    {U'Ù', U'U', kGrave},      {U'á', U'a', kAcute},      {U'é', U'e', kAcute},
    {U'í', U'i', kAcute},      {U'ó', U'o', kAcute},      {U'ú', U'u', kAcute},
    {U'ý', U'y', kAcute},      {U'Á', U'A', kAcute},      {U'É', U'E', kAcute},
    {U'Í', U'I', kAcute},      {U'Ó', U'O', kAcute},      {U'Ú', U'U', kAcute},
    {U'Ý', U'Y', kAcute},      {U'â', U'a', kCircumflex}, {U'ê', U'e', kCircumflex},
    {U'î', U'i', kCircumflex}, {U'ô', U'o', kCircumflex}, {U'û', U'u', kCircumflex},
    {U'Â', U'A', kCircumflex}, {U'Ê', U'E', kCircumflex}, {U'Î', U'I', kCircumflex},
    {U'Ô', U'O', kCircumflex}, {U'Û', U'U', kCircumflex}, {U'ã', U'a', kTilde},
    {U'ñ', U'n', kTilde},      {U'õ', U'o', kTilde},      {U'Ã', U'A', kTilde},
    {U'Ñ', U'N', kTilde},      {U'Õ', U'O', kTilde},      {U'ä', U'a', kDiaeresis},
    {U'ë', U'e', kDiaeresis},  {U'ï', U'i', kDiaeresis},  {U'ö', U'o', kDiaeresis},
    {U'ü', U'u', kDiaeresis},  {U'ÿ', U'y', kDiaeresis},  {U'Ä', U'A', kDiaeresis},
    {U'Ë', U'E', kDiaeresis},  {U'Ï', U'I', kDiaeresis},  {U'Ö', U'O', kDiaeresis},
    {U'Ü', U'U', kDiaeresis},  {U'Ÿ', U'Y', kDiaeresis},  {U'ç', U'c', kCedilla},
    {U'Ç', U'C', kCedilla},    {U'å', U'a', kRing},       {U'Å', U'A', kRing},
};

// Calls `each(cp, bytes)` for every character of `text`: a well-formed one with its code
// point, or a byte that begins none with a code point of 0.
template <typename F> void ForEachChar(std::string_view text, F each) {
    for (std::size_t pos = 0; pos < text.size();) {
        const TWellFormed c = WellFormedAt(text, pos);
        const std::size_t size = c.Size == 0 ? 1 : c.Size;
        each(c.Size == 0 ? char32_t{0} : c.CodePoint, text.substr(pos, size));
        pos += size;
    }
}

const TAccented* Accented(char32_t letter) {
    for (const TAccented& a : kAccented)
        if (a.Letter == letter)
            return &a;
    return nullptr;
}

} // namespace

bool IsCombiningMark(char32_t cp) {
    return cp >= 0x0300 && cp <= 0x036F;
}

std::vector<TTypedLetter> TypedLetters(std::string_view text) {
    std::vector<TTypedLetter> letters;
    ForEachChar(text, [&](char32_t cp, std::string_view bytes) {
        if (IsCombiningMark(cp) && !letters.empty() && letters.back().Base != 0) {
            TTypedLetter& letter = letters.back();
            letter.Bytes =
                std::string_view(letter.Bytes.data(), letter.Bytes.size() + bytes.size());
            letter.Marks += cp;
        } else {
            letters.push_back({bytes, cp, {}});
        }
    });
    return letters;
}

bool IsBlank(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x00A0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200B) || cp == 0x202F || cp == 0x205F || cp == 0x3000 ||
           cp == 0xFEFF;
}

bool IsBidiControl(char32_t cp) {
    return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

char32_t ComposedLetter(char32_t base, char32_t mark) {
    if (mark == 0)
        return 0;
    for (const TAccented& a : kAccented)
        if (a.Base == base && a.Mark == mark)
            return a.Letter;
    return 0;
}

TLetterParts LetterParts(char32_t letter) {
    if (const TAccented* a = Accented(letter))
        return {a->Base, a->Mark};
    return {letter, 0};
}

std::string_view MarkName(char32_t mark) {
    switch (mark) {
    case kGrave:
        return "accent grave";
    case kAcute:
        return "accent aigu";
    case kCircumflex:
        return "accent circonflexe";
    case kTilde:
        return "tilde";
    case kDiaeresis:
        return "tréma";
    case kRing:
        return "rond en chef";
    case kCedilla:
        return "cédille";
    default:
        return IsCombiningMark(mark) ? "accent" : "";
    }
}

std::string ComposeLetters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char32_t pending = 0; // the last letter, not yet written, that an accent may still join
    std::string_view pendingBytes;
    auto flush = [&] {
        out.append(pendingBytes);
        pending = 0;
        pendingBytes = {};
    };
    ForEachChar(text, [&](char32_t cp, std::string_view bytes) {
        if (pending != 0 && IsCombiningMark(cp)) {
            if (const char32_t letter = ComposedLetter(pending, cp); letter != 0) {
                AppendUtf8(out, letter);
                pending = 0;
                pendingBytes = {};
                return;
            }
        }
        flush();
        if (cp != 0 && !IsCombiningMark(cp)) {
            pending = cp;
            pendingBytes = bytes;
        } else {
            out.append(bytes);
        }
    });
    flush();
    return out;
}

std::string WithoutAccents(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachChar(text, [&](char32_t cp, std::string_view bytes) {
        if (IsCombiningMark(cp))
            return;
        const TAccented* a = Accented(cp);
        if (a != nullptr)
            AppendUtf8(out, a->Base);
        else
            out.append(bytes);
    });
    return out;
}

std::string LowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachChar(text, [&](char32_t cp, std::string_view bytes) {
        if (cp >= U'A' && cp <= U'Z')
            out += static_cast<char>(cp - U'A' + U'a');
        else if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
            AppendUtf8(out, cp + 0x20);
        else if (cp == U'Œ')
            AppendUtf8(out, U'œ');
        else if (cp == U'Ÿ')
            AppendUtf8(out, U'ÿ');
        else
            out.append(bytes);
    });
    return out;
}

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachChar(text, [&](char32_t cp, std::string_view bytes) {
        if (!IsBlank(cp))
            out.append(bytes);
    });
    return out;
}

} // namespace flexalia
