// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/init.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

#include "data/adjectives.h"
#include "error.h"
#include "file/readfile.h"
#include "text/utf8.h"
#include "tools/atomicfile.h"

namespace flexalia {

namespace {

constexpr std::array<const char*, 2> kHelpFileNames = {"help1.txt", "help2.txt"};
constexpr std::string_view kProgramName = "flexalia";

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = CharSize(text, at);
        if (size == 1 && static_cast<unsigned char>(text[at]) >= 0x80) {
            return false;
        }
        at += size;
    }
    return true;
}

// The escapes of a desktop entry's string values.
std::string EscapedValue(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == ' ' && i == 0) {
            out += "\\s";
        } else {
            out += c;
        }
    }
    return out;
}

// One argument of Exec=: quoted when it holds a reserved character, "%" doubled; the string
// escapes come on top, as the format wants.
std::string ExecArgument(std::string_view argument) {
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string out;
    const bool quoted = argument.find_first_of(kReserved) != std::string_view::npos;
    for (const char c : argument) {
        if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) {
            out += '\\';
        }
        out += c == '%' ? std::string("%%") : std::string(1, c);
    }
    return EscapedValue(quoted ? "\"" + out + "\"" : out);
}

// A list is refused with the reader's own message, as check and format refuse it.
std::string ReadList(const std::filesystem::path& path) {
    TFileContent content = ReadFileContent(path.string(), kListSizeLimit);
    if (!content) {
        throw TError(ListReadMessage(path.string(), content));
    }
    return std::move(content.Bytes);
}

// A delivered help file that cannot be read is a fault of the installation, named with the
// system's reason.
std::string ReadHelp(const std::filesystem::path& path) {
    TFileContent content = ReadFileContent(path.string(), kListSizeLimit);
    if (!content) {
        const std::string reason = content.SystemMessage();
        throw TError(path.string() + " could not be read" + (reason.empty() ? "" : ": " + reason));
    }
    return std::move(content.Bytes);
}

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value == '/' ? value : nullptr;
}

} // namespace

std::filesystem::path ApplicationsFolder() {
    if (const char* data = Env("XDG_DATA_HOME")) {
        return std::filesystem::path(data) / "applications";
    }
    if (const char* home = Env("HOME")) {
        return std::filesystem::path(home) / ".local" / "share" / "applications";
    }
    return {};
}

std::filesystem::path DeliveredFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return (self.parent_path() / FLEXALIA_DATA_FROM_BIN).lexically_normal();
}

std::string ProgramForExec() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path beside = self.parent_path() / kProgramName;
    if (!error && std::filesystem::is_regular_file(beside, error)) {
        return beside.string();
    }
    return std::string(kProgramName);
}

std::string DesktopEntryName(const std::filesystem::path& folder) {
    std::string name(kProgramName);
    name += '-';
    const std::string base = folder.filename().string();
    for (std::size_t at = 0; at < base.size(); at += CharSize(base, at)) {
        const char c = base[at];
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        name += kept ? c : '-';
    }
    return name + ".desktop";
}

std::string DesktopEntry(const std::filesystem::path& folder, const std::string& exec) {
    // The same application id, icon and categories as the program's own entry.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Flexalia (" +
           EscapedValue(folder.filename().string()) +
           ")\n"
           "Comment=Flexalia with the list of " +
           EscapedValue(folder.string()) +
           "\n"
           "Exec=" +
           ExecArgument(exec) +
           "\n"
           "Path=" +
           EscapedValue(folder.string()) +
           "\n"
           "Icon=" FLEXALIA_APP_ID "\n"
           "Terminal=false\n"
           "Categories=Education;Languages;\n";
}

std::vector<std::string> InitFolder(const TInitRequest& request) {
    // "a/b/" normalises to "a/b/", whose file name is empty.
    std::filesystem::path named = std::filesystem::absolute(request.Folder).lexically_normal();
    if (!named.has_filename()) {
        named = named.parent_path();
    }
    if (!named.has_filename()) {
        throw TError("init needs a folder of its own, not " + named.string());
    }
    if (!IsUtf8(named.string())) {
        throw TError(named.string() + ": a desktop entry can only name a folder whose name is "
                                      "UTF-8 text");
    }
    if (request.Applications.empty()) {
        throw TError("Neither XDG_DATA_HOME nor HOME names a folder for the desktop entry");
    }
    // Without them the folder would be of no use; say where they were looked for.
    for (const char* name : {kAdjectiveFileName, kHelpFileNames[0], kHelpFileNames[1]}) {
        std::error_code error;
        if (request.DeliveredDir.empty() ||
            !std::filesystem::exists(request.DeliveredDir / name, error)) {
            throw TError("The delivered files are not in " +
                         (request.DeliveredDir.empty() ? std::string("a folder that can be told")
                                                       : request.DeliveredDir.string()) +
                         ", where the install puts them beside flexalia-list");
        }
    }
    const std::filesystem::path listSource =
        request.From.empty() ? request.DeliveredDir / kAdjectiveFileName : request.From;

    struct TMade {
        std::filesystem::path Path;
        std::string Bytes;
        std::string What;
    };
    std::vector<TMade> files;
    files.push_back(
        {named / kAdjectiveFileName, ReadList(listSource),
         request.From.empty() ? "the delivered list" : "a copy of " + listSource.string()});
    for (const char* help : kHelpFileNames) {
        files.push_back(
            {named / help, ReadHelp(request.DeliveredDir / help), "the delivered help"});
    }
    files.push_back({request.Applications / DesktopEntryName(named),
                     DesktopEntry(named, request.Exec), "the desktop entry"});

    // Nothing is written while anything is in the way.
    if (!request.Replace) {
        for (const TMade& file : files) {
            std::error_code error;
            if (std::filesystem::symlink_status(file.Path, error).type() !=
                std::filesystem::file_type::not_found) {
                throw TError(file.Path.string() +
                             " exists already; nothing was written (--force replaces it)");
            }
        }
    }
    std::vector<std::string> made;
    for (const std::filesystem::path& dir : {named, request.Applications}) {
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        if (error) {
            throw TError(dir.string() + ": " + error.message());
        }
    }
    for (const TMade& file : files) {
        WriteFileAtomically(file.Path.string(), file.Bytes,
                            request.Replace ? TReplace::Allowed : TReplace::Never);
        made.push_back("made " + file.Path.string() + " (" + file.What + ")");
    }
    return made;
}

} // namespace flexalia
