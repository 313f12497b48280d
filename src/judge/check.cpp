// SPDX-License-Identifier: GPL-3.0-or-later
#include "judge/check.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/adjectives.h"
#include "inflection/inflect.h"
#include "judge/format.h"
#include "judge/messages.h"
#include "judge/suggest.h"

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

// What the report holds until the whole list is gone over, so that a word's other lines can be
// named on each of them, the later ones included: for most lines no more than a line number,
// as a list may have millions of entries.
class TReport {
public:
    explicit TReport(const TAdjectives& list) : List_(list) {}

    // `remarks`: the entry's faults found so far, kept only when there are some.
    void AddEntry(int32_t number, TCheckedLine remarks) {
        if (!remarks.Notes.empty()) {
            Remarks_.emplace(static_cast<int32_t>(LineOf_.size()), std::move(remarks));
        }
        LineOf_.push_back(number);
    }

    void AddSkipped(int32_t number, std::string_view text, std::string note, std::string laidOut) {
        Skipped_.push_back({number, std::string(text), std::move(note), std::move(laidOut)});
    }

    // Groups the entries of each word listed more than once by the forms they give.
    void FindRepeatedWords(TCheckCounts& counts) {
        std::vector<int32_t> byWord(LineOf_.size());
        for (std::size_t i = 0; i < byWord.size(); ++i) {
            byWord[i] = static_cast<int32_t>(i);
        }
        std::stable_sort(byWord.begin(), byWord.end(),
                         [&](int32_t a, int32_t b) { return Entry(a).MS < Entry(b).MS; });
        RepeatOf_.assign(LineOf_.size(), -1);
        for (std::size_t from = 0; from < byWord.size();) {
            std::size_t to = from + 1;
            while (to < byWord.size() && Entry(byWord[to]).MS == Entry(byWord[from]).MS) {
                ++to;
            }
            if (to - from > 1) {
                TRepeatGroup repeat;
                std::vector<TForms> forms;
                for (std::size_t i = from; i < to; ++i) {
                    const TForms given = InflectAdjective(Entry(byWord[i]));
                    std::size_t kind = 0;
                    while (kind < forms.size() && forms[kind] != given) {
                        ++kind;
                    }
                    if (kind == forms.size()) {
                        forms.push_back(given);
                        repeat.ByForms.emplace_back();
                    }
                    repeat.ByForms[kind].push_back(byWord[i]);
                    RepeatOf_[static_cast<std::size_t>(byWord[i])] =
                        static_cast<int32_t>(Repeats_.size());
                }
                ++(repeat.ByForms.size() == 1 ? counts.Repeated : counts.Doubled);
                Repeats_.push_back(std::move(repeat));
            }
            from = to;
        }
    }

    // Hands `take` every line in the list's order.
    void Write(const std::function<void(const TCheckedLine&)>& take) const {
        std::size_t skipped = 0;
        for (std::size_t entry = 0; entry <= LineOf_.size(); ++entry) {
            const int32_t number = entry < LineOf_.size() ? LineOf_[entry] : INT32_MAX;
            for (; skipped < Skipped_.size() && Skipped_[skipped].Number < number; ++skipped) {
                take(SkippedLine(Skipped_[skipped]));
            }
            if (entry < LineOf_.size()) {
                take(EntryLine(static_cast<int32_t>(entry)));
            }
        }
    }

private:
    struct TSkipped {
        int32_t Number;
        std::string Text;
        std::string Note;
        std::string LaidOut;
    };
    // A word's entries, grouped by the forms they give, each group in the list's order.
    struct TRepeatGroup {
        std::vector<std::vector<int32_t>> ByForms;
    };

    const TAdjective& Entry(int32_t entry) const { return List_[static_cast<std::size_t>(entry)]; }

    // The line numbers of `entries` but `self`: the first kLinesNamed of them.
    std::vector<int32_t> Numbers(const std::vector<int32_t>& entries, int32_t self) const {
        std::vector<int32_t> numbers;
        for (std::size_t i = 0; i < entries.size() && numbers.size() < kLinesNamed; ++i) {
            if (entries[i] != self) {
                numbers.push_back(LineOf_[static_cast<std::size_t>(entries[i])]);
            }
        }
        return numbers;
    }

    // The remark on an entry of a word listed more than once, with the word's other lines.
    std::string RepeatNote(int32_t entry, TCheckedLine& line) const {
        const TRepeatGroup& repeat =
            Repeats_[static_cast<std::size_t>(RepeatOf_[static_cast<std::size_t>(entry)])];
        const auto own =
            std::find_if(repeat.ByForms.begin(), repeat.ByForms.end(), [&](const auto& kind) {
                return std::binary_search(kind.begin(), kind.end(), entry);
            });
        line.SameLines = Numbers(*own, entry);
        line.SameCount = own->size() - 1;
        if (repeat.ByForms.size() == 1) {
            line.Repeat = TRepeat::SameForms;
            return TrFill("also on %s, with the same forms: one line is enough",
                          {LineList(line.SameLines, line.SameCount)});
        }
        line.Repeat = TRepeat::OtherForms;
        // The first lines of the other forms, in the list's order.
        for (const std::vector<int32_t>& kind : repeat.ByForms) {
            if (&kind != &*own) {
                line.OtherCount += kind.size();
                const std::vector<int32_t> first = Numbers(kind, entry);
                line.OtherLines.insert(line.OtherLines.end(), first.begin(), first.end());
            }
        }
        std::sort(line.OtherLines.begin(), line.OtherLines.end());
        line.OtherLines.resize(std::min(line.OtherLines.size(), kLinesNamed));
        if (line.SameCount == 0) {
            return TrFill("also on %s with other forms: the program asks one or the other at "
                          "random; keep the one meant",
                          {LineList(line.OtherLines, line.OtherCount)});
        }
        return TrFill(
            "also on %1$s with other forms (and on %2$s with the same): the program "
            "asks one or the other at random; keep the one meant",
            {LineList(line.OtherLines, line.OtherCount), LineList(line.SameLines, line.SameCount)});
    }

    static TCheckedLine SkippedLine(const TSkipped& skipped) {
        TCheckedLine line;
        line.Number = skipped.Number;
        line.Skipped = true;
        line.Fault = true;
        line.LaidOut = skipped.LaidOut;
        line.Notes = {skipped.Note};
        line.Text =
            "! " + LineNumber(skipped.Number) + skipped.Text + "  <- " + skipped.Note + "\n";
        return line;
    }

    TCheckedLine EntryLine(int32_t entry) const {
        TCheckedLine line;
        if (const auto remarked = Remarks_.find(entry); remarked != Remarks_.end()) {
            line = remarked->second;
        }
        line.Number = LineOf_[static_cast<std::size_t>(entry)];
        line.Entry = entry;
        line.Adjective = Entry(entry);
        line.Fault = !line.Notes.empty();
        if (RepeatOf_[static_cast<std::size_t>(entry)] >= 0) {
            line.Notes.push_back(RepeatNote(entry, line));
            line.Fault = line.Fault || line.Repeat == TRepeat::OtherForms;
        }
        const TAdjective& adjective = line.Adjective;
        const TForms forms = InflectAdjective(adjective);
        line.Text = (line.Fault ? "! " : "  ") + LineNumber(line.Number) +
                    flexalia::EntryLine(adjective.MS, ShowCode(adjective.FemCode),
                                        ShowCode(adjective.PlurCode)) +
                    "  " + ShowForm(forms.FS) + " | " + ShowForm(forms.MP) + " | " +
                    ShowForm(forms.FP);
        for (std::size_t i = 0; i < line.Notes.size(); ++i) {
            // TRANSLATORS: between two remarks on one line, as in "empty form; laid out".
            line.Text += (i == 0 ? std::string("  <- ") : std::string(Tr("; "))) + line.Notes[i];
        }
        line.Text += "\n";
        return line;
    }

    const TAdjectives& List_;
    std::vector<int32_t> LineOf_;                       // by entry
    std::unordered_map<int32_t, TCheckedLine> Remarks_; // by entry, the faulty ones only
    std::vector<TSkipped> Skipped_;
    std::vector<int32_t> RepeatOf_; // by entry: its word's place in Repeats_, or -1
    std::vector<TRepeatGroup> Repeats_;
};

// Checks the list that `read` reads, telling it of each line as it comes.
template <typename TRead>
TCheckCounts Check(TRead read, TFrenchDictionary* dictionary,
                   const std::function<void(const TCheckedLine&)>& take,
                   const TLineVisitor& checked) {
    TAdjectives list;
    TCheckCounts counts;
    TReport report(list);
    const auto show = [&](const TListLine& line) {
        const std::optional<TLineFix> fix = FixLine(line.Text, line.Number);
        const bool rewritten = fix && fix->Kind == TLineFix::TKind::Rewritten;
        if (line.Kind == TLineKind::TooShort) {
            ++counts.TooShort;
            report.AddSkipped(
                line.Number, line.Text,
                rewritten ? LaidOut(*fix)
                          : TrFill("too short, skipped: the codes belong in "
                                   "columns %1$s and %2$s",
                                   {std::to_string(kFemColumn), std::to_string(kPlurColumn)}),
                rewritten ? fix->Line : std::string());
            return;
        }
        if (line.Kind != TLineKind::Entry) {
            return;
        }
        const TAdjective& entry = list[static_cast<std::size_t>(line.Entry)];
        const TForms forms = InflectAdjective(entry);
        TCheckedLine remarks;
        // The feminine plural is the feminine with an "s", so it is never empty; but a learner
        // can no more answer "s" than nothing.
        if (entry.MS.empty()) {
            remarks.NoWord = true;
            remarks.Notes.push_back(Tr("no word: the learner would be shown nothing to answer"));
        } else if (forms.FS.empty() || forms.MP.empty()) {
            remarks.EmptyForm = true;
            remarks.Notes.push_back(Tr("empty form: no learner can answer it"));
        }
        const bool empty = !remarks.Notes.empty();
        counts.EmptyForm += empty ? 1 : 0;
        if (rewritten) {
            ++counts.Misaligned;
            remarks.Misaligned = true;
            remarks.LaidOut = fix->Line;
            remarks.Notes.push_back(LaidOut(*fix));
        }
        if (!empty && !rewritten && dictionary != nullptr) {
            if (std::string note = DictionaryNote(*dictionary, entry, forms); !note.empty()) {
                ++counts.Unattested;
                remarks.Unattested = true;
                remarks.Notes.push_back(std::move(note));
            }
        }
        report.AddEntry(line.Number, std::move(remarks));
    };
    read(list, counts, [&](const TListLine& line) {
        show(line);
        if (checked) {
            checked(line);
        }
    });
    report.FindRepeatedWords(counts);
    report.Write(take);
    return counts;
}

} // namespace

TCheckCounts CheckList(const std::string& path, TFrenchDictionary* dictionary,
                       const std::function<void(const TCheckedLine&)>& take,
                       const TLineVisitor& checked) {
    return Check(
        [&](TAdjectives& list, TCheckCounts& counts, const TLineVisitor& visit) {
            ReadAdjectivesFrom(path, list, counts.Entries, counts.Irregular, visit);
        },
        dictionary, take, checked);
}

TCheckCounts CheckList(const std::string& path, TFrenchDictionary* dictionary,
                       const std::function<void(std::string_view)>& write,
                       const TLineVisitor& checked) {
    return CheckList(
        path, dictionary, [&](const TCheckedLine& line) { write(line.Text); }, checked);
}

TCheckCounts CheckContent(std::string_view content, TFrenchDictionary* dictionary,
                          const std::function<void(const TCheckedLine&)>& take) {
    return Check(
        [&](TAdjectives& list, TCheckCounts& counts, const TLineVisitor& visit) {
            ParseAdjectives(content, list, counts.Entries, counts.Irregular, visit);
        },
        dictionary, take, {});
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
