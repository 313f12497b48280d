// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the programs: the two options that every one of them answers without
// starting its work (--help and --version), and the program's own handling of its arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace flexalia {

enum class TStandardOption { None, Help, Version };

// Which of --help and --version `argument` is, if either.
TStandardOption StandardOption(std::string_view argument);

// "NAME VERSION\n", the answer to --version.
std::string VersionText(std::string_view program);

// Writes `text` to the standard output and flushes it; false when it could not be written
// (a full disk, a closed pipe), which the caller reports as a failure.
bool WriteOut(std::string_view text);

// The program takes no argument: it reads its files from the working directory. Answers
// --help and --version with the exit status to end with; any other argument gets a one-line
// message and status 2. Nothing when there is no argument and the program is to start.
// Needs no display: it runs before any window exists.
std::optional<int> AnswerProgramArguments(int argc, char** argv);

} // namespace flexalia
