// SPDX-License-Identifier: GPL-3.0-or-later
// TError, the one exception type of the program.
#pragma once

#include <stdexcept>
#include <string>

namespace flexalia {

// The one error the program reports as an error: a file that cannot be opened, a text that
// is not an integer. It carries the exact message the learner is shown; the window layer
// turns it into the application-wide error report.
class TError : public std::runtime_error {
public:
    explicit TError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace flexalia
