// SPDX-License-Identifier: GPL-3.0-or-later
#include "explanation/spokenanswer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "explanation/comparison.h"
#include "text/letters.h"
#include "text/utf8.h"

namespace flexalia {
namespace {

// Past this many characters a text is said by its length: a pasted page is not read out.
constexpr std::size_t kSaidCharacters = 40;
constexpr std::size_t kSpelledCharacters = 30;

// A byte that begins no UTF-8 character.
bool Unreadable(const TTypedLetter& c) {
    return c.Base == 0 && c.Bytes != std::string_view("\0", 1);
}

std::size_t CountOf(std::string_view text) {
    return TypedLetters(text).size();
}

std::string Utf8(char32_t cp) {
    std::string out;
    AppendUtf8(out, cp);
    return out;
}

bool IsCapital(char32_t cp) {
    const std::string letter = Utf8(cp);
    return LowerCase(letter) != letter;
}

// A small letter, one that has a capital.
bool IsSmallLetter(char32_t cp) {
    const char32_t base = LetterParts(cp).Base;
    return (base >= U'a' && base <= U'z') || cp == U'œ' || cp == U'æ';
}

// How one character is spelled. `namedCase`: beside the same letters in the other case, a
// small letter is named "minuscule" as a capital is named "majuscule".
std::string Spelled(const TTypedLetter& c, bool namedCase) {
    if (Unreadable(c))
        return "caractère illisible";
    const char32_t cp = c.Base;
    std::string name;
    if (IsBidiControl(cp))
        name = "caractère invisible de direction";
    else if (cp == U'\t')
        name = "tabulation";
    else if (cp == 0x00A0 || cp == 0x202F)
        name = "espace insécable";
    else if (IsBlank(cp))
        name = "espace";
    else if (cp < 0x20 || cp == 0x7F)
        name = "caractère de contrôle";
    else if (cp == U'-')
        name = "trait d’union";
    else if (cp == U'\'' || cp == U'’')
        name = "apostrophe";
    else if (IsCombiningMark(cp))
        name = std::string(MarkName(cp)) + " tapé à part";
    else {
        const TLetterParts parts = LetterParts(cp);
        name = Utf8(parts.Base);
        if (parts.Mark != 0)
            name.append(" ").append(MarkName(parts.Mark));
        if (IsCapital(cp))
            name += " majuscule";
        else if (namedCase && IsSmallLetter(cp))
            name += " minuscule";
    }
    for (const char32_t mark : c.Marks)
        name.append(" puis ").append(MarkName(mark)).append(" tapé à part");
    return name;
}

std::string Spelled(std::string_view text, bool namedCase = false) {
    const std::vector<TTypedLetter> characters = TypedLetters(text);
    if (characters.size() > kSpelledCharacters)
        return std::to_string(characters.size()) + " caractères";
    std::string out;
    for (const TTypedLetter& c : characters)
        out.append(out.empty() ? "" : " ").append(Spelled(c, namedCase));
    return out;
}

// A text as it is said whole: as typed, or by its length.
std::string Said(std::string_view text) {
    const std::size_t count = CountOf(text);
    if (count > kSaidCharacters)
        return "un texte de " + std::to_string(count) + " caractères";
    return std::string(text);
}

bool AllOf(std::string_view text, bool (*test)(char32_t)) {
    const std::vector<TTypedLetter> characters = TypedLetters(text);
    return std::all_of(characters.begin(), characters.end(), [test](const TTypedLetter& c) {
        return !Unreadable(c) && c.Marks.empty() && test(c.Base);
    });
}

// One differing place: the form's letters there `expected` (empty: the answer has more), the
// answer's `typed` (empty: the form has more), and where it lies, " à la fin" or empty.
std::string Phrase(std::string_view typed, std::string_view expected, std::string_view place) {
    std::string phrase;
    if (expected.empty())
        return "sans " + Spelled(typed) + " en trop" + std::string(place);
    const bool caseOnly = !typed.empty() && LowerCase(typed) == LowerCase(expected);
    if (caseOnly && CountOf(expected) > 1 && AllOf(expected, IsSmallLetter) &&
        AllOf(typed, IsCapital))
        phrase = "avec " + Spelled(expected) + " en minuscules au lieu de majuscules";
    else if (caseOnly && CountOf(expected) > 1 && AllOf(expected, IsCapital) &&
             AllOf(typed, IsSmallLetter))
        phrase = "avec " + Spelled(expected) + " en majuscules au lieu de minuscules";
    else {
        phrase = "avec " + Spelled(expected, caseOnly);
        if (ComposeLetters(typed) == expected)
            phrase += " en un seul caractère";
        if (!typed.empty())
            phrase += " au lieu de " + Spelled(typed, caseOnly);
    }
    return phrase + std::string(place);
}

// Where a differing piece of the form lies: `before` characters of the form come before it,
// `count` are in it, of `total`.
std::string Place(std::size_t before, std::size_t count, std::size_t total) {
    if (count == 0) {
        if (before == total)
            return " à la fin";
        if (before == 0)
            return " au début";
        return " après la lettre " + std::to_string(before);
    }
    if (before == 0)
        return count == total ? "" : " au début";
    if (before + count == total)
        return " à la fin";
    return (count == 1 ? " à la lettre " : " à partir de la lettre ") + std::to_string(before + 1);
}

// The first characters the two texts share.
std::size_t SharedCount(std::string_view a, std::string_view b) {
    const std::vector<TTypedLetter> x = TypedLetters(a);
    const std::vector<TTypedLetter> y = TypedLetters(b);
    std::size_t n = 0;
    while (n < x.size() && n < y.size() && x[n].Bytes == y[n].Bytes)
        ++n;
    return n;
}

// The bytes of the first `count` characters of `text`.
std::size_t BytesOf(std::string_view text, std::size_t count) {
    std::size_t bytes = 0;
    const std::vector<TTypedLetter> characters = TypedLetters(text);
    for (std::size_t i = 0; i < count && i < characters.size(); ++i)
        bytes += characters[i].Bytes.size();
    return bytes;
}

std::string Listed(const std::vector<std::string>& phrases) {
    std::string out;
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        if (i > 0)
            out += i + 1 == phrases.size() ? " et " : ", ";
        out += phrases[i];
    }
    return out;
}

} // namespace

std::string SpokenAnswer(std::string_view ms, std::string_view typed, std::string_view expected) {
    const TComparison c = CompareAnswer(typed, expected);
    if (c.Kind == TMistakeKind::None)
        return "vous avez écrit " + Said(typed) + " ; c’est la forme correcte";
    if (c.Kind == TMistakeKind::Empty)
        return std::string(typed.empty() ? "vous n’avez rien écrit"
                                         : "vous n’avez écrit que des espaces") +
               " ; la forme correcte est " + Said(expected) + ", qui s’écrit " + Spelled(expected);
    std::string spoken = "vous avez écrit " + Said(typed) + " ; la forme correcte est ";
    if (expected.empty())
        return spoken + "vide";
    spoken += Said(expected) + ", ";

    if (c.Kind == TMistakeKind::Ending) {
        // The ending spelled from where the form leaves the masculine singular, so that the
        // whole of "-es" is heard, not only the "s" that was left out.
        const std::size_t shared = CountOf(expected) - CountOf(c.ExpectedEnding);
        const std::size_t start = std::min(shared, SharedCount(ms, expected));
        const std::size_t from = BytesOf(expected, start);
        const std::string_view form = expected.substr(from);
        const std::string_view answer = typed.substr(from);
        if (answer.size() < form.size() && form.starts_with(answer))
            return spoken + Phrase({}, form, " à la fin"); // letters left out
        if (form.size() < answer.size() && answer.starts_with(form))
            return spoken + Phrase(answer.substr(form.size()), {}, " à la fin"); // letters added
        return spoken + Phrase(answer, form, " à la fin");
    }

    std::vector<std::string> phrases;
    const std::size_t total = CountOf(expected);
    std::size_t before = 0;
    std::size_t next = 0;
    for (const TPiece& piece : c.ExpectedPieces) {
        const std::size_t count = CountOf(piece.Text);
        if (piece.Differs && next < c.Differences.size()) {
            const TDifference& d = c.Differences[next++];
            phrases.push_back(Phrase(d.Typed, d.Expected, Place(before, count, total)));
        }
        before += count;
    }
    return spoken + Listed(phrases);
}

} // namespace flexalia
