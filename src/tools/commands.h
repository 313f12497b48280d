// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The list tool's commands, side by side, and what every command ends with: its exit status,
// and the standard output flushed.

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

// Each takes the arguments after its name.
using TCommand = TExitStatus (*)(std::span<char* const> arguments);

// The command of that name, or nullptr.
TCommand FindCommand(std::string_view name);

TExitStatus RunCheck(std::span<char* const> arguments);
TExitStatus RunSuggest(std::span<char* const> arguments);
TExitStatus RunFormat(std::span<char* const> arguments);
TExitStatus RunInit(std::span<char* const> arguments);

// Appends `text` to the standard output.
void Print(std::string_view text);

// Writes one line to the standard error.
void PrintError(std::string_view line);

// Flushes the standard output and returns `status`, or says "Write error" and returns Failed:
// a full disk or a closed pipe must not pass for work done.
TExitStatus Flushed(TExitStatus status);

} // namespace flexalia
