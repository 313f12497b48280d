// SPDX-License-Identifier: GPL-3.0-or-later

// flexalia-list: helps someone who writes their own list of adjectives. Its commands stand in
// commands.h, which picks one from the command line.

#include <exception>
#include <new>
#include <span>

#include "tools/commands.h"
#include "tools/translate.h"

int main(int argc, char** argv) {
    using namespace flexalia;
    StartTranslations();
    const std::span<char* const> words(argv + (argc > 0 ? 1 : 0),
                                       static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
    // Every failure ends with a message of one line and Failed, a lack of memory included.
    try {
        return static_cast<int>(RunCommandLine(words));
    } catch (const std::bad_alloc&) {
        PrintError(Tr("Out of memory"));
    } catch (const std::exception& error) {
        // The same message the program shows.
        PrintError(error.what());
    }
    return static_cast<int>(TExitStatus::Failed);
}
