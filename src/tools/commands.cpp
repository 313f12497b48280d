// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/commands.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/commandline.h"
#include "data/adjectives.h"
#include "error.h"
#include "file/readfile.h"
#include "judge/check.h"
#include "judge/dictionary.h"
#include "judge/format.h"
#include "judge/suggest.h"
#include "text/utf8.h"
#include "tools/atomicfile.h"
#include "tools/init.h"
#include "tools/translate.h"

namespace flexalia {

namespace {

// Appends `text` to the standard output.
void Print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// Flushes the standard output and returns `status`, or says "Write error" and returns Failed:
// a full disk or a closed pipe must not pass for work done.
TExitStatus Flushed(TExitStatus status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        PrintError(Tr("Write error"));
        return TExitStatus::Failed;
    }
    return status;
}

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

// What a command was given: its options in the order given, each with its argument, and the
// names and words it works on.
struct TInvocation {
    std::vector<std::pair<int, std::string>> Options; // the option's letter or code, its argument
    std::vector<std::string> Operands;

    bool Has(int option) const {
        return std::any_of(Options.begin(), Options.end(),
                           [&](const auto& given) { return given.first == option; });
    }
};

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

TExitStatus UsageError(const char* usage) {
    PrintError(TrFill("usage: %s", {Tr(usage)}));
    return TExitStatus::Failed;
}

constexpr const char* kCheckUsage = TrLater("flexalia-list [check] [FILE]");
constexpr const char* kSuggestUsage = TrLater("flexalia-list suggest [WORD...]");
constexpr const char* kFormatUsage = TrLater("flexalia-list format [-i] [FILE]");
constexpr const char* kInitUsage =
    TrLater("flexalia-list init [--force | --update] [--from FILE] [--web] FOLDER");

// The file a command works on: its one operand, or the list of the working directory.
std::string ListPath(const TInvocation& invocation) {
    return invocation.Operands.empty() ? kAdjectiveFileName : invocation.Operands.front();
}

TExitStatus RunCheck(const TInvocation& invocation) {
    if (invocation.Operands.size() > 1) {
        return UsageError(kCheckUsage);
    }
    // Without the dictionary the rest of the check stands, and one line says what is missing.
    std::string noDictionary;
    const std::unique_ptr<TFrenchDictionary> dictionary = TFrenchDictionary::Open(noDictionary);
    const std::string path = ListPath(invocation);
    TProgress progress(path);
    const TCheckCounts counts = CheckList(path, dictionary.get(), PrintVisible, progress.Visitor());
    progress.End();
    Print(CheckSummary(counts));
    if (!dictionary) {
        PrintError(TrFill("%s: the forms were not checked against it", {noDictionary}));
    }
    return Flushed(counts.Sound() ? TExitStatus::Done : TExitStatus::Unsettled);
}

TExitStatus RunSuggest(const TInvocation& invocation) {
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
    if (!invocation.Operands.empty()) {
        for (const std::string& word : invocation.Operands) {
            suggest(word);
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

TExitStatus RunFormat(const TInvocation& invocation) {
    if (invocation.Operands.size() > 1) {
        return UsageError(kFormatUsage);
    }
    const bool inPlace = invocation.Has('i');
    const std::string path = ListPath(invocation);
    const TFileContent content = ReadFileContent(path, kListSizeLimit);
    if (!content) {
        PrintError(ListReadMessage(path, content));
        return TExitStatus::Failed;
    }
    TExitStatus status = TExitStatus::Done;
    bool changed = false;
    const auto tell = [&](const TLineFix& fix) {
        PrintError(FixMessage(fix));
        if (fix.Kind == TLineFix::TKind::Rewritten) {
            changed = true;
        } else {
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
    // A list with nothing to lay out is not touched at all; what a run that was killed left
    // beside it goes all the same.
    try {
        // A link to the list is kept, and the list it names is replaced.
        const std::filesystem::path list = std::filesystem::canonical(path);
        RemoveLeftovers(list.parent_path());
        const std::string note =
            changed ? WriteFileAtomically(
                          list.string(),
                          [&](const TWriter& write) { FormatList(content.Bytes, write); },
                          TReplace::Allowed)
                    : std::string();
        if (!note.empty()) {
            PrintError(note);
        }
    } catch (const std::exception& error) {
        PrintError(error.what());
        return TExitStatus::Failed;
    }
    return status;
}

// The codes of init's long options, beyond every letter.
enum : int { kForce = 256, kUpdate, kFrom, kWeb };

TExitStatus RunInit(const TInvocation& invocation) {
    if (invocation.Operands.size() != 1) {
        return UsageError(kInitUsage);
    }
    TInitRequest request;
    request.Folder = invocation.Operands.front();
    for (const auto& [option, argument] : invocation.Options) {
        if (option == kForce) {
            request.Replace = true;
        } else if (option == kUpdate) {
            request.Update = true;
        } else if (option == kWeb) {
            request.Web = true;
        } else if (option == kFrom) {
            request.From = argument;
        }
    }
    if (request.Replace && request.Update) {
        PrintError(Tr("--force replaces every file and --update only the list and the page: "
                      "give one of them"));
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

// One command: its name, its usage (shown by --help and by a call it cannot take), the options
// it takes besides those of every command, as getopt_long takes them, and what runs it.
struct TCommand {
    std::string_view Name;
    const char* Usage;
    const char* ShortOptions;
    std::span<const option> LongOptions;
    TExitStatus (*Run)(const TInvocation& invocation);
};

constexpr option kInitOptions[] = {
    {"force", no_argument, nullptr, kForce},
    {"update", no_argument, nullptr, kUpdate},
    {"from", required_argument, nullptr, kFrom},
    {"web", no_argument, nullptr, kWeb},
};

// The first is the command when the first word names none.
constexpr TCommand kCommands[] = {
    {"check", kCheckUsage, "", {}, RunCheck},
    {"suggest", kSuggestUsage, "", {}, RunSuggest},
    {"format", kFormatUsage, "i", {}, RunFormat},
    {"init", kInitUsage, "", kInitOptions, RunInit},
};

// The answer to --help: each command's usage, then what they do.
std::string UsageText() {
    // Each usage below the first stands under it, after "usage: " as the language writes it.
    const std::string usage = Tr("usage: %s");
    const std::string indent(CharCount(usage.substr(0, usage.find("%s"))), ' ');
    std::string text;
    for (const TCommand& command : kCommands) {
        text +=
            (text.empty() ? Fill(usage, {Tr(command.Usage)}) : indent + Tr(command.Usage)) + "\n";
    }
    return text + Tr("check (the default) reads a list of adjectives (by default adjectifs.txt in "
                     "the working\n"
                     "directory) and prints the three forms that each entry gives; suggest gives "
                     "the codes of\n"
                     "words (or of the words on standard input, one a line); format lays a list "
                     "out in its\n"
                     "columns (-i: in place); init makes a folder ready for a list of one's "
                     "own.\n");
}

// The options every command answers before doing anything else.
enum : int { kHelp = 'h', kVersion = 512 };
constexpr option kCommonOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
};

// Reads `arguments` (the command's name first) as the command takes them: options and operands
// in the order given, and every argument after "--" an operand. An option it does not take, or
// one without its argument, ends the reading with what to say.
std::optional<TExitStatus> ReadInvocation(const TCommand& command, std::vector<char*>& arguments,
                                          TInvocation& invocation) {
    std::vector<option> options(command.LongOptions.begin(), command.LongOptions.end());
    options.insert(options.end(), std::begin(kCommonOptions), std::end(kCommonOptions));
    options.push_back({});
    // "-": operands come back in their place, as 1, rather than moved after the options, and
    // POSIXLY_CORRECT cannot make "--bogus" a word; ":": a missing argument is told apart.
    const std::string shortOptions = std::string("-:h") + command.ShortOptions;
    const int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    opterr = 0;
    optind = 0;
    for (;;) {
        const int at = optind == 0 ? 1 : optind; // the argument being read
        const int code =
            getopt_long(count, arguments.data(), shortOptions.c_str(), options.data(), nullptr);
        if (code == -1) {
            break;
        }
        switch (code) {
        case 1:
            invocation.Operands.emplace_back(optarg);
            break;
        case kHelp:
            Print(UsageText());
            return Flushed(TExitStatus::Done);
        case kVersion:
            Print(VersionText("flexalia-list"));
            return Flushed(TExitStatus::Done);
        case ':':
            return UsageError(command.Usage);
        case '?': {
            const std::string_view given = at < count ? arguments[at] : "";
            if (given.starts_with("--")) {
                const std::string_view name = given.substr(0, given.find('='));
                const bool known =
                    std::any_of(options.begin(), options.end() - 1, [&](const option& taken) {
                        return std::string_view(taken.name).starts_with(name.substr(2));
                    });
                if (known && name.size() > 2 && name.size() < given.size()) {
                    PrintError(TrFill("option %s takes no value", {name}));
                    return TExitStatus::Failed;
                }
                return UnknownOption(name);
            }
            // A letter beyond ASCII is more than the one byte getopt tells.
            if (optopt <= 0x20 || optopt >= 0x7F) {
                return UnknownOption(VisibleText(given));
            }
            return UnknownOption(std::string{'-', static_cast<char>(optopt)});
        }
        default:
            invocation.Options.emplace_back(code, optarg != nullptr ? optarg : "");
        }
    }
    for (int i = optind; i < count; ++i) {
        invocation.Operands.emplace_back(arguments[i]);
    }
    return std::nullopt;
}

} // namespace

TExitStatus RunCommandLine(std::span<char* const> words) {
    const auto named =
        std::find_if(std::begin(kCommands), std::end(kCommands), [&](const TCommand& command) {
            return !words.empty() && command.Name == words.front();
        });
    const TCommand& command = named != std::end(kCommands) ? *named : kCommands[0];
    // getopt_long reads from the second word, as from after a program's name.
    std::vector<char*> arguments(words.begin() + (named != std::end(kCommands) ? 1 : 0),
                                 words.end());
    static char name[] = "flexalia-list";
    arguments.insert(arguments.begin(), name);
    TInvocation invocation;
    if (const std::optional<TExitStatus> answered =
            ReadInvocation(command, arguments, invocation)) {
        return *answered;
    }
    return command.Run(invocation);
}

void PrintError(std::string_view line) {
    // One write a line: the standard error has no buffer, and format may tell of every line.
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

} // namespace flexalia
