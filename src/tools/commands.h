// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The list tool's commands besides check: each takes the arguments after its name and returns
// the exit status (0 done, 1 done with words or lines it could not settle, 2 failed).

#include <span>
#include <string_view>

namespace flexalia {

inline constexpr int kToolDone = 0;
inline constexpr int kToolUnsettled = 1;
inline constexpr int kToolFailed = 2;

using TCommand = int (*)(std::span<char* const> arguments);

// The command of that name, or nullptr (check is the tool's own default).
TCommand FindCommand(std::string_view name);

int RunSuggest(std::span<char* const> arguments);
int RunFormat(std::span<char* const> arguments);
int RunInit(std::span<char* const> arguments);

} // namespace flexalia
