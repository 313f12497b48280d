// SPDX-License-Identifier: GPL-3.0-or-later
// TError, the one exception type of the program.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace flexalia {

// The one error the program reports as an error: a file that cannot be opened, a text that
// is not an integer. It carries the exact message the learner is shown; the window layer
// turns it into the application-wide error report.
class TError : public std::runtime_error {
public:
    explicit TError(const std::string& message) : std::runtime_error(message) {}
};

// The text of the application-wide error report for a message: a full stop is added unless
// there is one, then the two instructions for its buttons OK and Abort.
inline std::string ErrorReportText(std::string_view message) {
    std::string text(message);
    if (text.empty() || text.back() != '.')
        text += '.';
    text += "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Abort to kill the "
            "program.";
    return text;
}

} // namespace flexalia
