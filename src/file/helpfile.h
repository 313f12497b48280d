// SPDX-License-Identifier: GPL-3.0-or-later
// A help file read for showing: its size limit, the errors that say why it cannot be shown,
// and the text of the program information box that stands beside the help commands.
#pragma once

#include <cstddef>
#include <string>

#include "file/readfile.h"

namespace flexalia {

// The two help files, read from the working directory beside the list: the grammar help,
// whose sections the explanation of an answer names, and the program's help.
inline constexpr const char* kGrammarHelpFileName = "help1.txt";
inline constexpr const char* kProgramHelpFileName = "help2.txt";

// The largest help file shown, far beyond the delivered texts of some 15 KB; a larger one is
// refused rather than read into the memo.
inline constexpr std::size_t kHelpSizeLimit = std::size_t{1} << 20;

// The message of the error that reports the help file `fileName` as not shown: `fault` is not
// None. A file that cannot be opened (missing, a folder, unreadable) gives "Unable to open
// file \"<name>\""; a pipe, a device or a file over kHelpSizeLimit the same with what is wrong
// after it; a read that fails "Unable to read file \"<name>\": <systemMessage>".
std::string HelpFaultMessage(TReadFault fault, const std::string& fileName,
                             const std::string& systemMessage = {});

// The bytes of the help file `fileName`, read whole from the working directory, or TError
// with HelpFaultMessage. What was read before a failure is not returned: part of a text would
// pass for all of it. `read` stands in for ::read, for tests.
std::string ReadHelpFile(const std::string& fileName, const TReadFunction& read = {});

// The program information box: its caption and its text (title, subject, version and credit).
inline constexpr const char* kProgramInformationCaption = "Info \"Flexalia\"";
std::string ProgramInformationText();

} // namespace flexalia
