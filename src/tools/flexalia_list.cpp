// SPDX-License-Identifier: GPL-3.0-or-later

// flexalia-list [FILE]: shows what the program would ask for every entry of a list, so that
// someone writing their own list sees at once which codes do not fit their word.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/commandline.h"
#include "data/adjectives.h"
#include "error.h"
#include "inflection/inflect.h"
#include "tools/commands.h"
#include "tools/dictionary.h"
#include "tools/format.h"
#include "tools/suggest.h"

namespace {

using namespace flexalia;

constexpr std::string_view kUsage =
    "usage: flexalia-list [check] [FILE]\n"
    "       flexalia-list suggest [WORD...]\n"
    "       flexalia-list format [-i] [FILE]\n"
    "       flexalia-list init [--force] [--from FILE] FOLDER\n"
    "check (the default) reads a list of adjectives (by default adjectifs.txt in the working\n"
    "directory) and prints the three forms that each entry gives; suggest gives the codes of\n"
    "words (or of the words on standard input, one a line); format lays a list out in its\n"
    "columns (-i: in place); init makes a folder ready for a list of one's own.\n";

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

// Reads the list and prints, as the reader meets them, every entry with its forms and every
// line it passes over because it ends before the second code: the program skips those
// silently, and their author would never know. A line whose codes stand out of their columns
// is shown laid out, and an entry whose forms the dictionary does not attest is shown with
// what the dictionary has. Throws TError when the list cannot be read.
TExitStatus CheckList(const std::string& path) {
    TAdjectives list;
    int32_t count = 0;
    int32_t irregCount = 0;
    int32_t emptyCount = 0;
    int32_t shortCount = 0;
    int32_t misalignedCount = 0;
    int32_t unattestedCount = 0;
    std::string noDictionary;
    const std::unique_ptr<TFrenchDictionary> dictionary = TFrenchDictionary::Open(noDictionary);
    const auto laidOut = [](const TLineFix& fix) {
        return "  <- " + fix.Why + "; laid out (as flexalia-list format does): " + fix.Line;
    };
    const auto show = [&](const TListLine& line) {
        const std::optional<TLineFix> fix = FixLine(line.Text, line.Number);
        const bool rewritten = fix && fix->Kind == TLineFix::TKind::Rewritten;
        if (line.Kind == TLineKind::TooShort) {
            ++shortCount;
            Print("! " + LineNumber(line.Number) + std::string(line.Text) +
                  (rewritten
                       ? laidOut(*fix)
                       : "  <- too short, skipped: the codes belong in columns " +
                             std::to_string(kFemColumn) + " and " + std::to_string(kPlurColumn)) +
                  "\n");
            return;
        }
        if (line.Kind != TLineKind::Entry)
            return;
        const TAdjective& entry = list[static_cast<std::size_t>(line.Entry)];
        const TForms forms = InflectAdjective(entry);
        const bool empty = forms.FS.empty() || forms.MP.empty() || forms.FP.empty();
        emptyCount += empty ? 1 : 0;
        misalignedCount += rewritten ? 1 : 0;
        const std::string note =
            empty || rewritten || !dictionary ? "" : DictionaryNote(*dictionary, entry, forms);
        unattestedCount += note.empty() ? 0 : 1;
        std::string text = empty || rewritten || !note.empty() ? "! " : "  ";
        text += LineNumber(line.Number);
        text += EntryLine(entry.MS, ShowCode(entry.FemCode), ShowCode(entry.PlurCode)) + "  ";
        text += ShowForm(forms.FS) + " | " + ShowForm(forms.MP) + " | " + ShowForm(forms.FP);
        if (rewritten)
            text += laidOut(*fix);
        else if (empty)
            text += "  <- empty form";
        else if (!note.empty())
            text += "  <- " + note;
        text += '\n';
        Print(text);
    };
    // The lines are told only of a list read whole, so nothing of a list only partly read is
    // printed.
    ReadAdjectivesFrom(path, list, count, irregCount, show);

    char summary[160];
    std::snprintf(summary, sizeof summary, "%d entries, %d irregular, %d with an empty form",
                  static_cast<int>(count), static_cast<int>(irregCount),
                  static_cast<int>(emptyCount));
    Print(summary);
    if (shortCount > 0) {
        std::snprintf(summary, sizeof summary, ", %d too short (skipped)",
                      static_cast<int>(shortCount));
        Print(summary);
    }
    if (misalignedCount > 0) {
        std::snprintf(summary, sizeof summary, ", %d out of their columns",
                      static_cast<int>(misalignedCount));
        Print(summary);
    }
    if (unattestedCount > 0) {
        std::snprintf(summary, sizeof summary, ", %d not attested by the dictionary",
                      static_cast<int>(unattestedCount));
        Print(summary);
    }
    Print("\n");
    if (!dictionary) {
        PrintError(noDictionary + ": the forms were not checked against it");
    }

    return Flushed(emptyCount == 0 && shortCount == 0 && misalignedCount == 0 &&
                           unattestedCount == 0
                       ? TExitStatus::Done
                       : TExitStatus::Unsettled);
}

} // namespace

int main(int argc, char** argv) {
    const TCommand command = argc >= 2 ? FindCommand(argv[1]) : nullptr;
    if (argc >= 2 && std::string_view(argv[1]) == "check") {
        --argc;
        ++argv;
    }
    if (command == nullptr && argc > 2) {
        PrintError(kUsage.substr(0, kUsage.size() - 1));
        return static_cast<int>(TExitStatus::Failed);
    }
    const auto isHelp = [](const char* argument) {
        return StandardOption(argument) == TStandardOption::Help ||
               std::string_view(argument) == "-h";
    };
    // After a command's name too, since a word or a file is never called so.
    if ((command == nullptr && argc == 2 && isHelp(argv[1])) ||
        (command != nullptr && argc >= 3 && isHelp(argv[2]))) {
        Print(kUsage);
        return static_cast<int>(Flushed(TExitStatus::Done));
    }
    if (argc == 2 && StandardOption(argv[1]) == TStandardOption::Version) {
        Print(VersionText("flexalia-list"));
        return static_cast<int>(Flushed(TExitStatus::Done));
    }

    // Every failure ends with a message of one line and Failed, a lack of memory included.
    try {
        if (command != nullptr) {
            return static_cast<int>(
                command(std::span<char* const>(argv + 2, static_cast<std::size_t>(argc - 2))));
        }
        return static_cast<int>(CheckList(argc == 2 ? argv[1] : kAdjectiveFileName));
    } catch (const std::bad_alloc&) {
        PrintError("Out of memory");
    } catch (const std::exception& error) {
        // The same message the program shows.
        PrintError(error.what());
    }
    return static_cast<int>(TExitStatus::Failed);
}
