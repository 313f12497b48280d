// SPDX-License-Identifier: GPL-3.0-or-later
#include "explanation/explanation.h"

#include <algorithm>
#include <cstdio>

#include "inflection/inflect.h"
#include "text/letters.h"
#include "text/utf8.h"

namespace flexalia {
namespace {

std::string CodePointName(char32_t cp) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
    return name;
}

// A piece of text in French quotes. What does not show is said after it: blanks, accents
// typed apart from their letter, which look like the letter with its accent, and controls of
// the direction of text.
std::string Quoted(std::string_view text) {
    std::string out = "« ";
    out += text;
    out += " »";
    int blanks = 0;
    bool marks = false;
    bool direction = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const TWellFormed c = WellFormedAt(text, pos);
        blanks += c.Size != 0 && IsBlank(c.CodePoint) ? 1 : 0;
        marks = marks || (c.Size != 0 && IsCombiningMark(c.CodePoint));
        direction = direction || (c.Size != 0 && IsBidiControl(c.CodePoint));
        pos += c.Size == 0 ? 1 : c.Size;
    }
    if (blanks == 1)
        out += " (un espace)";
    else if (blanks > 1)
        out += " (" + std::to_string(blanks) + " espaces)";
    if (marks)
        out += " (accent tapé à part)";
    if (direction)
        out += " (caractère invisible de direction du texte)";
    return out;
}

std::string Ending(std::string_view ending) {
    return Quoted("-" + std::string(ending));
}

// MarkedText in pieces: each differing piece in its brackets.
std::vector<TPiece> MarkedPieces(const std::vector<TPiece>& pieces) {
    const bool empty = std::all_of(pieces.begin(), pieces.end(),
                                   [](const TPiece& piece) { return piece.Text.empty(); });
    if (empty)
        return {{"(vide)", false}};
    std::vector<TPiece> marked;
    for (const TPiece& piece : pieces)
        marked.push_back(piece.Differs ? TPiece{"[" + piece.Text + "]", true} : piece);
    return marked;
}

std::string Joined(const std::vector<TPiece>& pieces) {
    std::string out;
    for (const TPiece& piece : pieces)
        out += piece.Text;
    return out;
}

std::vector<std::string> TextsOf(const std::vector<TExplanationLine>& lines) {
    std::vector<std::string> texts;
    for (const TExplanationLine& line : lines)
        texts.push_back(line.Text());
    return texts;
}

} // namespace

TExplanation ExplainAnswer(const TAdjective& entry, const TByEnding<bool>& ticked,
                           const TByEnding<std::string>& typed) {
    const TInflection inflection = InflectWithRules(entry);
    const TByEnding<const std::string*> forms{
        {&inflection.Forms.FS, &inflection.Forms.MP, &inflection.Forms.FP}};
    const TByEnding<TRule> rules{{inflection.Rules.FS, inflection.Rules.MP, inflection.Rules.FP}};
    TExplanation explanation;
    explanation.MS = entry.MS;
    for (TEnding ending : kEndings) {
        if (!ticked[ending])
            continue;
        TFormExplanation form;
        form.Ending = ending;
        form.Typed = typed[ending];
        form.Expected = *forms[ending];
        form.Rule = rules[ending];
        form.Comparison = CompareAnswer(form.Typed, form.Expected);
        explanation.Forms.push_back(std::move(form));
    }
    return explanation;
}

std::string ShownBidiControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const TWellFormed c = WellFormedAt(text, pos);
        const std::size_t size = c.Size == 0 ? 1 : c.Size;
        if (c.Size != 0 && IsBidiControl(c.CodePoint))
            out += "<" + CodePointName(c.CodePoint) + ">";
        else
            out += text.substr(pos, size);
        pos += size;
    }
    return out;
}

std::string MarkedText(const std::vector<TPiece>& pieces) {
    return Joined(MarkedPieces(pieces));
}

std::string MistakeText(const TComparison& comparison) {
    switch (comparison.Kind) {
    case TMistakeKind::None:
        return "aucune, la réponse est juste";
    case TMistakeKind::Accents:
        if (comparison.OnlySplitLetters)
            return "seulement la façon d’écrire un accent (tapé à part de sa lettre)";
        return "seulement les accents (un accent manque, est de trop ou n’est pas le bon)";
    case TMistakeKind::Capitals:
        return "seulement les majuscules (une majuscule pour une minuscule, ou l’inverse)";
    case TMistakeKind::Blanks:
        return "seulement les espaces (un espace est de trop ou manque)";
    case TMistakeKind::Empty:
        return "réponse vide (rien n’a été écrit)";
    case TMistakeKind::Ending:
        if (comparison.TypedEnding.empty())
            return "la terminaison (il manque la fin " + Ending(comparison.ExpectedEnding) + ")";
        if (comparison.ExpectedEnding.empty())
            return "la terminaison (la fin " + Ending(comparison.TypedEnding) + " est de trop)";
        return "la terminaison (vous avez écrit " + Ending(comparison.TypedEnding) +
               ", la forme attend " + Ending(comparison.ExpectedEnding) + ")";
    case TMistakeKind::Other:
        break;
    }
    return "des lettres diffèrent ailleurs qu’à la fin du mot";
}

std::vector<std::string> DifferenceTexts(const TComparison& comparison) {
    std::vector<std::string> texts;
    for (const TDifference& d : comparison.Differences) {
        if (d.Typed.empty())
            texts.push_back("il manque " + Quoted(d.Expected));
        else if (d.Expected.empty())
            texts.push_back(Quoted(d.Typed) + " en trop");
        else
            texts.push_back(Quoted(d.Typed) + " au lieu de " + Quoted(d.Expected));
    }
    return texts;
}

std::vector<std::string> SplitLetterTexts(const TComparison& comparison) {
    std::vector<std::string> texts;
    for (const TSplitLetter& split : comparison.SplitLetters) {
        std::string marks;
        for (char32_t mark : split.Marks) {
            if (!marks.empty())
                marks += " et ";
            marks += "l’" + std::string(MarkName(mark)) + " séparé (" + CodePointName(mark) + ")";
        }
        // Quoted whole, the letter and its accent show as the letter the form holds.
        const std::string shown =
            "« " + split.Typed + " » est « " + split.Letter + " » suivi de " + marks;
        if (split.Composed.empty())
            texts.push_back(shown + ", que le français n’écrit pas ainsi");
        else
            texts.push_back(shown + " : la forme attend « " + split.Composed +
                            " » en un seul caractère, comme le donnent le clavier et les "
                            "boutons d’accents");
    }
    return texts;
}

std::string TExplanationLine::Text() const {
    return Joined(Pieces);
}

std::vector<TExplanationLine> FormExplanationLayout(const TExplanation& explanation,
                                                    const TFormExplanation& form) {
    std::vector<TExplanationLine> lines;
    const auto plain = [&lines](const std::string& text, bool heading = false) {
        lines.push_back({{{ShownBidiControls(text), false}}, heading});
    };
    const auto quoting = [&lines](const std::string& caption, const std::vector<TPiece>& pieces) {
        TExplanationLine line{{{caption, false}}};
        for (TPiece& piece : MarkedPieces(pieces)) {
            piece.Text = ShownBidiControls(piece.Text);
            line.Pieces.push_back(std::move(piece));
        }
        lines.push_back(std::move(line));
    };
    std::string heading(EndingName(form.Ending));
    heading[0] = static_cast<char>(heading[0] - 'a' + 'A'); // each name starts with "f" or "m"
    plain(heading + (form.Right() ? " : réponse juste" : " : réponse fausse"), true);
    if (!form.Right()) {
        const TComparison& c = form.Comparison;
        quoting("  Votre réponse  : ", c.AnswerPieces);
        quoting("  Forme correcte : ", c.ExpectedPieces);
        plain("  Erreur : " + MistakeText(c) + ".");
        std::string differences;
        for (const std::string& text : DifferenceTexts(c))
            differences += (differences.empty() ? "" : " ; ") + text;
        plain("  Différences : " + differences + ".");
        for (const std::string& text : SplitLetterTexts(c))
            plain("  Accent : " + text + ".");
    }
    plain("  Règle : " + RuleSentence(form.Rule, explanation.MS, form.Expected) + ".");
    const std::string_view section = RuleInfo(form.Rule).Section;
    if (!section.empty())
        plain("  Voir : Aide grammaire, section " + std::string(section) + ".");
    return lines;
}

std::vector<std::string> FormExplanationLines(const TExplanation& explanation,
                                              const TFormExplanation& form) {
    return TextsOf(FormExplanationLayout(explanation, form));
}

std::vector<TExplanationLine> ExplanationLayout(const TExplanation& explanation) {
    std::vector<TExplanationLine> lines{
        {{{ShownBidiControls("Adjectif : " + explanation.MS), false}}, true}};
    for (const TFormExplanation& form : explanation.Forms) {
        lines.emplace_back();
        for (TExplanationLine& line : FormExplanationLayout(explanation, form))
            lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> ExplanationLines(const TExplanation& explanation) {
    return TextsOf(ExplanationLayout(explanation));
}

std::vector<TExplanationSection> ExplanationSections(const TExplanation& explanation) {
    std::vector<TExplanationSection> sections;
    for (const TFormExplanation& form : explanation.Forms) {
        const std::string_view number = RuleInfo(form.Rule).Section;
        if (number.empty())
            continue;
        auto found = std::find_if(sections.begin(), sections.end(),
                                  [&](const TExplanationSection& s) { return s.Number == number; });
        if (found == sections.end())
            found = sections.insert(sections.end(), TExplanationSection{number, {}});
        found->Endings.push_back(form.Ending);
    }
    return sections;
}

std::string ExplanationSectionCaption(const TExplanationSection& section) {
    std::string caption = "Aide grammaire ";
    caption.append(section.Number).append(" : ");
    for (std::size_t i = 0; i < section.Endings.size(); ++i)
        caption.append(i == 0 ? "" : ", ").append(EndingName(section.Endings[i]));
    return caption;
}

} // namespace flexalia
