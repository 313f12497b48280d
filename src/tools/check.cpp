// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/check.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/adjectives.h"
#include "inflection/inflect.h"
#include "tools/format.h"
#include "tools/suggest.h"
#include "tools/translate.h"

namespace flexalia {

namespace {

// A code is a single byte as read from its column; a blank, a control byte or the first byte
// of an accented letter would be invisible or garble the terminal, so those are spelled out.
std::string ShowCode(char code) {
    const auto byte = static_cast<unsigned char>(code);
    if (byte > 0x20 && byte < 0x7F) {
        return std::string(1, code);
    }
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
    return buffer;
}

std::string ShowForm(const std::string& form) {
    return form.empty() ? Tr("(empty)") : form;
}

std::string LineNumber(int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%5d  ", static_cast<int>(number));
    return text;
}

std::string LaidOut(const TLineFix& fix) {
    return TrFill("%1$s; laid out (as flexalia-list format does): %2$s", {fix.Why, fix.Line});
}

// One line of the report, held until the whole list is gone over: a word's other lines are
// named on each of them, the later ones included.
struct TShownLine {
    bool Fault = false;
    std::string Text;
    std::vector<std::string> Notes;
    int32_t Number = 0;
    int32_t Entry = -1; // the entry shown, if any
};

// A word listed very often names only its first few other lines, so that the report grows
// with the list and not with its square.
constexpr std::size_t kLinesNamed = 5;

// "line 4", "lines 4 and 7", "lines 4, 7, 9, 12, 15 and 3 more".
std::string LineList(const std::vector<int32_t>& numbers, std::size_t total) {
    std::string list;
    const std::size_t joined = total > numbers.size() ? numbers.size() : numbers.size() - 1;
    for (std::size_t i = 0; i < joined; ++i) {
        list += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
    }
    if (total > numbers.size()) {
        // TRANSLATORS: line numbers, then how many more lines there are.
        list = TrFill("%1$s and %2$s more", {list, std::to_string(total - numbers.size())});
    } else if (numbers.size() > 1) {
        // TRANSLATORS: line numbers, then the last one ("4, 7 and 9").
        list = TrFill("%1$s and %2$s", {list, std::to_string(numbers.back())});
    } else {
        list = std::to_string(numbers.front());
    }
    return Fill(TrPlural("line %s", "lines %s", static_cast<unsigned long>(total)), {list});
}

// The line numbers of `lines` but `self`: the first kLinesNamed of them, and how many there are.
std::pair<std::vector<int32_t>, std::size_t> OtherLines(const std::vector<TShownLine*>& lines,
                                                        const TShownLine* self, bool selfAmong) {
    std::vector<int32_t> numbers;
    for (std::size_t i = 0; i < lines.size() && numbers.size() < kLinesNamed; ++i) {
        if (lines[i] != self) {
            numbers.push_back(lines[i]->Number);
        }
    }
    return {numbers, lines.size() - (selfAmong ? 1 : 0)};
}

// Marks the entries of each word listed more than once, and counts the words.
void NoteRepeatedWords(const TAdjectives& list, std::vector<TShownLine>& shown,
                       TCheckCounts& counts) {
    std::unordered_map<std::string_view, std::vector<TShownLine*>> byWord;
    for (TShownLine& line : shown) {
        if (line.Entry >= 0) {
            byWord[list[static_cast<std::size_t>(line.Entry)].MS].push_back(&line);
        }
    }
    for (const auto& [word, lines] : byWord) {
        if (lines.size() < 2) {
            continue;
        }
        // The word's lines by the forms they give, in the order the forms first come.
        std::vector<std::pair<TForms, std::vector<TShownLine*>>> byForms;
        for (TShownLine* line : lines) {
            const TForms forms = InflectAdjective(list[static_cast<std::size_t>(line->Entry)]);
            const auto same = std::find_if(byForms.begin(), byForms.end(), [&](const auto& kind) {
                return kind.first.FS == forms.FS && kind.first.MP == forms.MP &&
                       kind.first.FP == forms.FP;
            });
            if (same == byForms.end()) {
                byForms.push_back({forms, {line}});
            } else {
                same->second.push_back(line);
            }
        }
        if (byForms.size() == 1) {
            ++counts.Repeated;
            for (TShownLine* line : lines) {
                const auto [numbers, total] = OtherLines(lines, line, true);
                line->Notes.push_back(TrFill("also on %s, with the same forms: one line is enough",
                                             {LineList(numbers, total)}));
            }
            continue;
        }
        ++counts.Doubled;
        for (const auto& [forms, alikeLines] : byForms) {
            std::vector<TShownLine*> unlikeLines;
            for (const auto& [otherForms, others] : byForms) {
                if (&others != &alikeLines) {
                    unlikeLines.insert(unlikeLines.end(), others.begin(), others.end());
                }
            }
            std::sort(
                unlikeLines.begin(), unlikeLines.end(),
                [](const TShownLine* a, const TShownLine* b) { return a->Number < b->Number; });
            for (TShownLine* line : alikeLines) {
                const auto [unlike, unlikeTotal] = OtherLines(unlikeLines, line, false);
                const auto [alike, alikeTotal] = OtherLines(alikeLines, line, true);
                line->Fault = true;
                line->Notes.push_back(
                    alikeTotal == 0
                        ? TrFill("also on %s with other forms: the program asks one or the other "
                                 "at random; keep the one meant",
                                 {LineList(unlike, unlikeTotal)})
                        : TrFill("also on %1$s with other forms (and on %2$s with the same): the "
                                 "program asks one or the other at random; keep the one meant",
                                 {LineList(unlike, unlikeTotal), LineList(alike, alikeTotal)}));
            }
        }
    }
}

} // namespace

TCheckCounts CheckList(const std::string& path, TFrenchDictionary* dictionary,
                       const std::function<void(std::string_view)>& write,
                       const TLineVisitor& checked) {
    TAdjectives list;
    TCheckCounts counts;
    std::vector<TShownLine> shown;
    const auto show = [&](const TListLine& line) {
        const std::optional<TLineFix> fix = FixLine(line.Text, line.Number);
        const bool rewritten = fix && fix->Kind == TLineFix::TKind::Rewritten;
        if (line.Kind == TLineKind::TooShort) {
            ++counts.TooShort;
            shown.push_back(
                {true,
                 LineNumber(line.Number) + std::string(line.Text),
                 {rewritten ? LaidOut(*fix)
                            : TrFill("too short, skipped: the codes belong in "
                                     "columns %1$s and %2$s",
                                     {std::to_string(kFemColumn), std::to_string(kPlurColumn)})},
                 line.Number});
            return;
        }
        if (line.Kind != TLineKind::Entry) {
            return;
        }
        const TAdjective& entry = list[static_cast<std::size_t>(line.Entry)];
        const TForms forms = InflectAdjective(entry);
        TShownLine checked{
            false,
            LineNumber(line.Number) +
                EntryLine(entry.MS, ShowCode(entry.FemCode), ShowCode(entry.PlurCode)) + "  " +
                ShowForm(forms.FS) + " | " + ShowForm(forms.MP) + " | " + ShowForm(forms.FP),
            {},
            line.Number,
            line.Entry};
        // The feminine plural is the feminine with an "s", so it is never empty; but a learner
        // can no more answer "s" than nothing.
        if (entry.MS.empty()) {
            checked.Notes.push_back(Tr("no word: the learner would be shown nothing to answer"));
        } else if (forms.FS.empty() || forms.MP.empty()) {
            checked.Notes.push_back(Tr("empty form: no learner can answer it"));
        }
        const bool empty = !checked.Notes.empty();
        counts.EmptyForm += empty ? 1 : 0;
        if (rewritten) {
            ++counts.Misaligned;
            checked.Notes.push_back(LaidOut(*fix));
        }
        if (!empty && !rewritten && dictionary != nullptr) {
            if (std::string note = DictionaryNote(*dictionary, entry, forms); !note.empty()) {
                ++counts.Unattested;
                checked.Notes.push_back(std::move(note));
            }
        }
        checked.Fault = !checked.Notes.empty();
        shown.push_back(std::move(checked));
    };
    ReadAdjectivesFrom(path, list, counts.Entries, counts.Irregular, [&](const TListLine& line) {
        show(line);
        if (checked) {
            checked(line);
        }
    });
    NoteRepeatedWords(list, shown, counts);
    for (const TShownLine& line : shown) {
        std::string text = (line.Fault ? "! " : "  ") + line.Text;
        for (std::size_t i = 0; i < line.Notes.size(); ++i) {
            // TRANSLATORS: between two remarks on one line, as in "empty form; laid out".
            text += (i == 0 ? std::string("  <- ") : std::string(Tr("; "))) + line.Notes[i];
        }
        write(text + "\n");
    }
    return counts;
}

std::string CheckSummary(const TCheckCounts& counts) {
    std::string summary;
    // Each count with its words, as the language puts them for that number.
    const auto add = [&](int32_t count, const char* words, bool always) {
        if (count > 0 || always) {
            summary += (summary.empty() ? "" : ", ") + Fill(words, {std::to_string(count)});
        }
    };
    const auto n = [](int32_t count) { return static_cast<unsigned long>(count); };
    add(counts.Entries, TrPlural("%s entry", "%s entries", n(counts.Entries)), true);
    add(counts.Irregular, TrPlural("%s irregular", "%s irregular", n(counts.Irregular)), true);
    add(counts.EmptyForm,
        TrPlural("%s with an empty form", "%s with an empty form", n(counts.EmptyForm)), true);
    add(counts.TooShort,
        TrPlural("%s too short (skipped)", "%s too short (skipped)", n(counts.TooShort)), false);
    add(counts.Misaligned,
        TrPlural("%s out of its columns", "%s out of their columns", n(counts.Misaligned)), false);
    add(counts.Unattested,
        TrPlural("%s not attested by the dictionary", "%s not attested by the dictionary",
                 n(counts.Unattested)),
        false);
    add(counts.Doubled,
        TrPlural("%s word listed more than once with different forms",
                 "%s words listed more than once with different forms", n(counts.Doubled)),
        false);
    add(counts.Repeated,
        TrPlural("%s word listed more than once with the same forms",
                 "%s words listed more than once with the same forms", n(counts.Repeated)),
        false);
    return summary + "\n";
}

} // namespace flexalia
