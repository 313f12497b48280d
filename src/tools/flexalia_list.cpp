// SPDX-License-Identifier: GPL-3.0-or-later

// flexalia-list: helps someone who writes their own list of adjectives. Its commands stand in
// commands.h; this file picks one from the command line and answers --help and --version.

#include <exception>
#include <new>
#include <span>
#include <string_view>

#include "cli/commandline.h"
#include "tools/commands.h"
#include "tools/translate.h"

namespace {

using namespace flexalia;

std::string_view Usage() {
    return Tr("usage: flexalia-list [check] [FILE]\n"
              "       flexalia-list suggest [WORD...]\n"
              "       flexalia-list format [-i] [FILE]\n"
              "       flexalia-list init [--force] [--from FILE] [--web] FOLDER\n"
              "check (the default) reads a list of adjectives (by default adjectifs.txt in the "
              "working\n"
              "directory) and prints the three forms that each entry gives; suggest gives the "
              "codes of\n"
              "words (or of the words on standard input, one a line); format lays a list out in "
              "its\n"
              "columns (-i: in place); init makes a folder ready for a list of one's own.\n");
}

bool IsHelp(std::string_view argument) {
    return StandardOption(argument) == TStandardOption::Help || argument == "-h";
}

int Exit(TExitStatus status) {
    return static_cast<int>(status);
}

} // namespace

int main(int argc, char** argv) {
    StartTranslations();
    const std::span<char* const> words(argv + (argc > 0 ? 1 : 0),
                                       static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    // check is the command when the first word names none.
    const TCommand named = words.empty() ? nullptr : FindCommand(words.front());
    const TCommand command = named != nullptr ? named : RunCheck;
    const std::span<char* const> arguments = named != nullptr ? words.subspan(1) : words;

    // Asked after a command's name too, since a word or a file is never called so; check, whose
    // name may be left out, takes them only as its one argument.
    const bool alone = arguments.size() == 1;
    if (!arguments.empty() && IsHelp(arguments.front()) && (command != RunCheck || alone)) {
        Print(Usage());
        return Exit(Flushed(TExitStatus::Done));
    }
    if (command == RunCheck && alone &&
        StandardOption(arguments.front()) == TStandardOption::Version) {
        Print(VersionText("flexalia-list"));
        return Exit(Flushed(TExitStatus::Done));
    }

    // Every failure ends with a message of one line and Failed, a lack of memory included.
    try {
        return Exit(command(arguments));
    } catch (const std::bad_alloc&) {
        PrintError(Tr("Out of memory"));
    } catch (const std::exception& error) {
        // The same message the program shows.
        PrintError(error.what());
    }
    return Exit(TExitStatus::Failed);
}
