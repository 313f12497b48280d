// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commands.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "data/adjectives.h"
#include "error.h"
#include "file/readfile.h"
#include "judge/check.h"
#include "judge/dictionary.h"
#include "judge/format.h"
#include "judge/suggest.h"
#include "tools/atomicfile.h"
#include "tools/init.h"
#include "tools/translate.h"

namespace flexalia {

namespace {

// A word read from standard input is at most this long; a longer line is no word, and is not
// kept in memory either.
constexpr std::size_t kInputLineLimit = 1024;

// Reads one line of standard input, at most kInputLineLimit bytes of it. False at the end.
bool ReadInputLine(std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    int c = 0;
    bool any = false;
    while ((c = std::getchar()) != EOF) {
        any = true;
        if (c == '\n') {
            break;
        }
        if (line.size() < kInputLineLimit) {
            line += static_cast<char>(c);
        } else {
            tooLong = true;
        }
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return any;
}

// A command's arguments: its options, and the names and words it works on (every argument
// after "--", and before it those that do not start with "-"; "-" alone is a name).
struct TArguments {
    std::vector<std::string_view> Options;
    std::vector<std::string_view> Operands;
    std::string_view Unknown; // the first option that is not among those the command knows
};

TArguments SplitArguments(std::span<char* const> arguments,
                          std::initializer_list<std::string_view> known) {
    TArguments split;
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            split.Operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (std::find(known.begin(), known.end(), argument) != known.end()) {
            split.Options.push_back(argument);
        } else if (split.Unknown.empty()) {
            split.Unknown = argument;
        }
    }
    return split;
}

TExitStatus UnknownOption(std::string_view option) {
    PrintError(TrFill("unknown option %s; flexalia-list --help lists them", {option}));
    return TExitStatus::Failed;
}

// `text` as a terminal shows it without obeying it: a word from a list or from the input may
// hold any byte, and an escape sequence in it would clear or garble the teacher's terminal.
// Each control character but the tab and the line feed (C0, DEL, and C1 as UTF-8 writes it)
// is spelled out, as "\x1B" or "\u0085".
std::string VisibleText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    char escape[8];
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
        if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            std::snprintf(escape, sizeof escape, "\\u%04X", next);
            shown += escape;
            ++at;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}

void PrintVisible(std::string_view text) {
    Print(VisibleText(text));
}

// How far a check of a long list is, on the standard error when that is a terminal: the check
// writes nothing before it has been through the whole list. Not when the standard output is a
// terminal too, where the two would mix. Told in whole percents of the list's bytes.
class TProgress {
public:
    explicit TProgress(const std::string& path) : Path_(path) {
        struct stat file {};
        if (::isatty(STDERR_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 0 &&
            ::stat(path.c_str(), &file) == 0 && file.st_size > 0) {
            Size_ = static_cast<std::size_t>(file.st_size);
        }
    }

    TLineVisitor Visitor() {
        if (Size_ == 0) {
            return {};
        }
        return [this](const TListLine& line) {
            // Every line is a view into the one content read.
            if (Start_ == nullptr) {
                Start_ = line.Text.data();
            }
            const auto done = static_cast<std::size_t>(line.Text.data() - Start_) +
                              line.Text.size() + line.End.size();
            const int percent = static_cast<int>(std::min<std::size_t>(done, Size_) * 100 / Size_);
            if (percent != Shown_) {
                Shown_ = percent;
                std::fputs(
                    ("\r" + TrFill("checking %s: %s %%", {Path_, std::to_string(percent)})).c_str(),
                    stderr);
            }
        };
    }

    // Takes the report off the terminal's line.
    void End() {
        if (Shown_ >= 0) {
            std::fputs("\r\x1B[K", stderr);
        }
    }

private:
    std::string Path_;
    std::size_t Size_ = 0;
    const char* Start_ = nullptr;
    int Shown_ = -1;
};

} // namespace

void Print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

void PrintError(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

TExitStatus Flushed(TExitStatus status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        PrintError(Tr("Write error"));
        return TExitStatus::Failed;
    }
    return status;
}

TCommand FindCommand(std::string_view name) {
    if (name == "check") {
        return RunCheck;
    }
    if (name == "suggest") {
        return RunSuggest;
    }
    if (name == "format") {
        return RunFormat;
    }
    if (name == "init") {
        return RunInit;
    }
    return nullptr;
}

TExitStatus RunCheck(std::span<char* const> arguments) {
    const TArguments split = SplitArguments(arguments, {});
    if (!split.Unknown.empty()) {
        return UnknownOption(split.Unknown);
    }
    if (split.Operands.size() > 1) {
        PrintError(Tr("usage: flexalia-list [check] [FILE]"));
        return TExitStatus::Failed;
    }
    // Without the dictionary the rest of the check stands, and one line says what is missing.
    std::string noDictionary;
    const std::unique_ptr<TFrenchDictionary> dictionary = TFrenchDictionary::Open(noDictionary);
    const std::string path =
        split.Operands.empty() ? kAdjectiveFileName : std::string(split.Operands.front());
    TProgress progress(path);
    const TCheckCounts counts = CheckList(path, dictionary.get(), PrintVisible, progress.Visitor());
    progress.End();
    Print(CheckSummary(counts));
    if (!dictionary) {
        PrintError(TrFill("%s: the forms were not checked against it", {noDictionary}));
    }
    return Flushed(counts.Sound() ? TExitStatus::Done : TExitStatus::Unsettled);
}

TExitStatus RunSuggest(std::span<char* const> arguments) {
    const TArguments split = SplitArguments(arguments, {});
    if (!split.Unknown.empty()) {
        return UnknownOption(split.Unknown);
    }
    std::string whyNot;
    const std::unique_ptr<TFrenchDictionary> dictionary = TFrenchDictionary::Open(whyNot);
    if (!dictionary) {
        PrintError(whyNot);
        return TExitStatus::Failed;
    }
    TExitStatus status = TExitStatus::Done;
    const auto suggest = [&](const std::string& word) {
        const TSuggestion suggestion = Suggest(*dictionary, word);
        // A word of several senses waits for the teacher to keep one.
        if (suggestion.Kind != TSuggestion::TKind::Fits &&
            suggestion.Kind != TSuggestion::TKind::Empty) {
            status = TExitStatus::Unsettled;
        }
        PrintVisible(ShowSuggestion(suggestion));
    };
    if (!split.Operands.empty()) {
        for (const std::string_view word : split.Operands) {
            suggest(std::string(word));
        }
        return Flushed(status);
    }
    std::string line;
    bool tooLong = false;
    for (int number = 1; ReadInputLine(line, tooLong); ++number) {
        if (tooLong) {
            Print("# " +
                  TrFill("line %1$s of the input is longer than %2$s bytes: no word, passed over",
                         {std::to_string(number), std::to_string(kInputLineLimit)}) +
                  "\n");
            status = TExitStatus::Unsettled;
        } else if (!line.empty() && line.front() != '#') {
            suggest(line);
        }
    }
    if (std::ferror(stdin)) {
        PrintError(Tr("Read error on standard input"));
        return TExitStatus::Failed;
    }
    return Flushed(status);
}

TExitStatus RunFormat(std::span<char* const> arguments) {
    const TArguments split = SplitArguments(arguments, {"-i"});
    if (!split.Unknown.empty()) {
        return UnknownOption(split.Unknown);
    }
    if (split.Operands.size() > 1) {
        PrintError(Tr("usage: flexalia-list format [-i] [FILE]"));
        return TExitStatus::Failed;
    }
    const bool inPlace = !split.Options.empty();
    const std::string path =
        split.Operands.empty() ? kAdjectiveFileName : std::string(split.Operands.front());
    const TFileContent content = ReadFileContent(path, kListSizeLimit);
    if (!content) {
        PrintError(ListReadMessage(path, content));
        return TExitStatus::Failed;
    }
    TExitStatus status = TExitStatus::Done;
    bool changed = false;
    const auto tell = [&](const TLineFix& fix) {
        if (fix.Kind == TLineFix::TKind::Rewritten) {
            PrintError(TrFill("line %1$s: %2$s; laid out", {std::to_string(fix.Number), fix.Why}));
            changed = true;
        } else {
            PrintError(
                TrFill("line %1$s left as it is: %2$s", {std::to_string(fix.Number), fix.Why}));
            status = TExitStatus::Unsettled;
        }
    };
    // A first pass tells what is amiss and how long the list laid out is: short lines grow to
    // the codes' column, and a list the program would refuse is not written at all.
    std::size_t size = 0;
    FormatList(
        content.Bytes, [&](std::string_view piece) { size += piece.size(); }, tell);
    if (size > kListSizeLimit) {
        PrintError(TrFill("%s laid out would take %s bytes, more than the %s MiB the program "
                          "reads; nothing was written",
                          {path, std::to_string(size), std::to_string(kListSizeLimit >> 20)}));
        return TExitStatus::Failed;
    }
    if (!inPlace) {
        FormatList(content.Bytes, Print);
        return Flushed(status);
    }
    // A list with nothing to lay out is not touched at all.
    if (changed) {
        try {
            // A link to the list is kept, and the list it names is replaced.
            const std::string note = WriteFileAtomically(
                std::filesystem::canonical(path).string(),
                [&](const TWriter& write) { FormatList(content.Bytes, write); }, TReplace::Allowed);
            if (!note.empty()) {
                PrintError(note);
            }
        } catch (const std::exception& error) {
            PrintError(error.what());
            return TExitStatus::Failed;
        }
    }
    return status;
}

TExitStatus RunInit(std::span<char* const> arguments) {
    TInitRequest request;
    int folders = 0;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--force") {
            request.Replace = true;
        } else if (!optionsEnded && argument == "--web") {
            request.Web = true;
        } else if (!optionsEnded && argument == "--from") {
            if (i + 1 == arguments.size()) {
                folders = 0; // --from names no file: the usage says what it takes
                break;
            }
            request.From = arguments[++i];
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            return UnknownOption(argument);
        } else if (folders++ == 0) {
            request.Folder = argument;
        }
    }
    if (folders != 1) {
        PrintError(Tr("usage: flexalia-list init [--force] [--from FILE] [--web] FOLDER"));
        return TExitStatus::Failed;
    }
    request.DeliveredDir = DeliveredFolder();
    request.Applications = ApplicationsFolder();
    request.Exec = ProgramForExec();
    try {
        for (const std::string& made : InitFolder(request)) {
            Print(made + "\n");
        }
    } catch (const std::exception& error) {
        PrintError(error.what());
        return TExitStatus::Failed;
    }
    return Flushed(TExitStatus::Done);
}

} // namespace flexalia
