// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The list tool's commands, in one table that serves both the choice of a command and the
// usage text, and what every command ends with: its exit status, and the standard output
// flushed.

#include <span>
#include <string>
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

// The answer to --help: each command's usage, then what they do.
std::string UsageText();

// Appends `text` to the standard output.
void Print(std::string_view text);

// Writes one line to the standard error.
void PrintError(std::string_view line);

// Flushes the standard output and returns `status`, or says "Write error" and returns Failed:
// a full disk or a closed pipe must not pass for work done.
TExitStatus Flushed(TExitStatus status);

} // namespace flexalia
