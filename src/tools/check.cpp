// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/check.h"

#include <cstdio>
#include <optional>

#include "data/adjectives.h"
#include "inflection/inflect.h"
#include "tools/format.h"
#include "tools/suggest.h"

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
    return form.empty() ? "(empty)" : form;
}

std::string LineNumber(int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%5d  ", static_cast<int>(number));
    return text;
}

std::string LaidOut(const TLineFix& fix) {
    return "  <- " + fix.Why + "; laid out (as flexalia-list format does): " + fix.Line;
}

} // namespace

TCheckCounts CheckList(const std::string& path, TFrenchDictionary* dictionary,
                       const std::function<void(std::string_view)>& write) {
    TAdjectives list;
    TCheckCounts counts;
    const auto show = [&](const TListLine& line) {
        const std::optional<TLineFix> fix = FixLine(line.Text, line.Number);
        const bool rewritten = fix && fix->Kind == TLineFix::TKind::Rewritten;
        if (line.Kind == TLineKind::TooShort) {
            ++counts.TooShort;
            write("! " + LineNumber(line.Number) + std::string(line.Text) +
                  (rewritten
                       ? LaidOut(*fix)
                       : "  <- too short, skipped: the codes belong in columns " +
                             std::to_string(kFemColumn) + " and " + std::to_string(kPlurColumn)) +
                  "\n");
            return;
        }
        if (line.Kind != TLineKind::Entry) {
            return;
        }
        const TAdjective& entry = list[static_cast<std::size_t>(line.Entry)];
        const TForms forms = InflectAdjective(entry);
        const bool empty = forms.FS.empty() || forms.MP.empty() || forms.FP.empty();
        counts.EmptyForm += empty ? 1 : 0;
        counts.Misaligned += rewritten ? 1 : 0;
        const std::string note = empty || rewritten || dictionary == nullptr
                                     ? ""
                                     : DictionaryNote(*dictionary, entry, forms);
        counts.Unattested += note.empty() ? 0 : 1;
        std::string text = empty || rewritten || !note.empty() ? "! " : "  ";
        text += LineNumber(line.Number);
        text += EntryLine(entry.MS, ShowCode(entry.FemCode), ShowCode(entry.PlurCode)) + "  ";
        text += ShowForm(forms.FS) + " | " + ShowForm(forms.MP) + " | " + ShowForm(forms.FP);
        if (rewritten) {
            text += LaidOut(*fix);
        } else if (empty) {
            text += "  <- empty form";
        } else if (!note.empty()) {
            text += "  <- " + note;
        }
        text += '\n';
        write(text);
    };
    ReadAdjectivesFrom(path, list, counts.Entries, counts.Irregular, show);
    return counts;
}

std::string CheckSummary(const TCheckCounts& counts) {
    std::string summary = std::to_string(counts.Entries) + " entries, " +
                          std::to_string(counts.Irregular) + " irregular, " +
                          std::to_string(counts.EmptyForm) + " with an empty form";
    const auto add = [&](int32_t count, std::string_view what) {
        if (count > 0) {
            summary.append(", ").append(std::to_string(count)).append(" ").append(what);
        }
    };
    add(counts.TooShort, "too short (skipped)");
    add(counts.Misaligned, "out of their columns");
    add(counts.Unattested, "not attested by the dictionary");
    return summary + "\n";
}

} // namespace flexalia
