// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The list tool's commands, in one table that serves both the choice of a command and the
// usage text, and the exit status every command ends with.

#include <span>
#include <string_view>

namespace flexalia {

// Kept apart so that a script can tell a list with faults, or words without codes, from work
// that could not be done at all.
enum class TExitStatus {
    Done = 0,
    Unsettled = 1, // done, with entries, words or lines it could not settle
    Failed = 2,
};

// Runs the command that `words` (the arguments after the tool's name) name, with its options
// and operands; check when the first word names no command. Answers -h, --help and --version
// after any command's name.
TExitStatus RunCommandLine(std::span<char* const> words);

// Writes one line to the standard error.
void PrintError(std::string_view line);

} // namespace flexalia
