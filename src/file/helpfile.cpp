// SPDX-License-Identifier: GPL-3.0-or-later
#include "file/helpfile.h"

#include <utility>

#include "error.h"
#include "version.h"

namespace flexalia {

std::string HelpFaultMessage(TReadFault fault, const std::string& fileName,
                             const std::string& systemMessage) {
    std::string name = "\"";
    name.append(fileName).append("\"");
    switch (fault) {
    case TReadFault::NotFound:
    case TReadFault::AccessDenied:
    case TReadFault::Folder:
        return "Unable to open file " + name;
    case TReadFault::NotRegular:
        return "Unable to open file " + name +
               ": it is not a plain file but a pipe, a device or a socket; put the text file "
               "of the help in its place";
    case TReadFault::TooLarge:
        return "Unable to open file " + name + ": it is larger than " +
               std::to_string(kHelpSizeLimit >> 20) +
               " MiB, far beyond any help text; check that it is the help file";
    case TReadFault::None:
    case TReadFault::System:
        break;
    }
    return "Unable to read file " + name + ": " + systemMessage;
}

std::string ReadHelpFile(const std::string& fileName, const TReadFunction& read) {
    TFileContent file = ReadFileContent(fileName, kHelpSizeLimit, read);
    if (file.Fault != TReadFault::None)
        throw TError(HelpFaultMessage(file.Fault, fileName, file.SystemMessage()));
    return std::move(file.Bytes);
}

std::string ProgramInformationText() {
    return "Lumitrame.\r\n"
           "Les terminaisons de l\u2019adjectif.\r\n\r\n"
           "Version " FLEXALIA_VERSION " \u2014 les d\u00e9veloppeurs de Flexalia, GNU GPL 3+";
}

} // namespace flexalia
