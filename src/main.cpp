// SPDX-License-Identifier: GPL-3.0-or-later
// Flexalia: a drill for the endings of the French adjective.
#include <QApplication>
#include <optional>

#include "cli/commandline.h"

#include "ui/adj.h"
#include "ui/displaycheck.h"

int main(int argc, char* argv[]) {
    // --help and --version are answered without a display; any other argument is refused.
    if (const std::optional<int> status = flexalia::AnswerProgramArguments(argc, argv)) {
        return *status;
    }
    // Without a display to open a window on, the learner is told so in one line. (No codec to
    // set: Qt 6 takes every text as UTF-8, the encoding of the list and the help files.)
    BeginDisplayCheck(argv[0]);
    QApplication application(argc, argv);
    EndDisplayCheck();
    // The main window (its creation reads the list and prepares the first exercise), the
    // hidden help window, the event loop; when the main window closes, both go.
    return RunFlexalia();
}
