// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/init.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/adjectives.h"
#include "error.h"
#include "file/helpfile.h"
#include "file/readfile.h"
#include "text/utf8.h"
#include "tools/atomicfile.h"
#include "tools/translate.h"

namespace flexalia {

namespace {

constexpr std::array<const char*, 2> kHelpFileNames = {kGrammarHelpFileName, kProgramHelpFileName};
constexpr std::string_view kProgramName = "flexalia";
constexpr const char* kWebFolderName = "web";

// The desktop entries of folders of one name are numbered up to this; an entry is read to
// see which folder it starts in up to this size (the tool writes a few hundred bytes).
constexpr int kEntryNumbers = 999;
constexpr std::size_t kEntrySizeLimit = 64 * 1024;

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

// A delivered file (help, web page) that cannot be read is a fault of the installation,
// named with the system's reason.
std::string ReadHelp(const std::filesystem::path& path) {
    TFileContent content = ReadFileContent(path.string(), kListSizeLimit);
    if (!content) {
        const std::string reason = content.SystemMessage();
        throw TError(reason.empty()
                         ? TrFill("%s could not be read", {path.string()})
                         : TrFill("%1$s could not be read: %2$s", {path.string(), reason}));
    }
    return std::move(content.Bytes);
}

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value == '/' ? value : nullptr;
}

mode_t UnderUmask(mode_t mode) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mode & ~mask;
}

// What init has changed so far, undone unless it is told that all is done: the folders it made,
// the files it placed, and the files they replaced, kept aside until then.
class TUndo {
public:
    TUndo() = default;
    TUndo(const TUndo&) = delete;
    TUndo& operator=(const TUndo&) = delete;
    ~TUndo() { Undo(); }

    // Puts back what stood before, once.
    void Undo() {
        for (auto placed = placed_.rbegin(); placed != placed_.rend(); ++placed) {
            if (placed->Kept.Existed && placed->Kept.Path.empty()) {
                continue; // replaced for good
            }
            if (placed->Kept.Existed) {
                ::rename(placed->Kept.Path.c_str(), placed->Path.c_str());
            } else {
                ::unlink(placed->Path.c_str());
            }
        }
        placed_.clear();
        for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) {
            ::rmdir(folder->c_str());
        }
        folders_.clear();
    }

    // All is in place: what it replaced goes.
    void Done() {
        for (const TPlaced& placed : placed_) {
            if (!placed.Kept.Path.empty()) {
                ::unlink(placed.Kept.Path.c_str());
            }
        }
        placed_.clear();
        folders_.clear();
    }

    // Makes `folder` and the folders above it that are missing.
    void MakeFolders(const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> missing;
        std::error_code error;
        for (std::filesystem::path at = folder;
             !at.empty() && !std::filesystem::exists(at, error) && at != at.parent_path();
             at = at.parent_path()) {
            missing.push_back(at);
        }
        for (auto at = missing.rbegin(); at != missing.rend(); ++at) {
            if (::mkdir(at->c_str(), 0777) != 0 && errno != EEXIST) {
                throw TError(at->string() + ": " + std::strerror(errno));
            }
            folders_.push_back(*at);
        }
    }

    // Names `file` `path`, over a file there when `replace` says so.
    void Place(TPendingFile& file, const std::filesystem::path& path, bool replace) {
        TKept kept;
        if (replace) {
            kept = file.PublishKeeping(path);
        } else {
            file.Publish(path, TReplace::Never);
        }
        placed_.push_back({path, kept});
    }

    // Makes `folder`, which does not exist, whole: `fill` gives its files their names in a
    // hidden folder beside it, which then takes its name.
    void PlaceFolder(const std::filesystem::path& folder,
                     const std::function<void(const std::filesystem::path&)>& fill) {
        TPendingFolder aside(folder.parent_path(), folder.string());
        fill(aside.Path());
        aside.Publish(folder);
        folders_.push_back(folder);
        for (const std::filesystem::directory_entry& file :
             std::filesystem::directory_iterator(folder)) {
            placed_.push_back({file.path(), {}});
        }
    }

private:
    struct TPlaced {
        std::filesystem::path Path;
        TKept Kept; // what stood there before
    };
    std::vector<std::filesystem::path> folders_;
    std::vector<TPlaced> placed_;
};

// `text` with each byte that is no part of a well-formed character written "\xHH", so that a
// message shows it instead of garbling the terminal.
std::string WithBytesShown(std::string_view text) {
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = WellFormedAt(text, at).Size;
        if (size > 0) {
            shown.append(text.substr(at, size));
            at += size;
            continue;
        }
        char byte[5];
        std::snprintf(byte, sizeof byte, "\\x%02X", static_cast<unsigned char>(text[at]));
        shown += byte;
        ++at;
    }
    return shown;
}

// The value of the Path= key of the desktop entry `text`, as it stands there (escaped).
std::string PathOfEntry(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (line.starts_with("Path=")) {
            return std::string(line.substr(5));
        }
        at = end + 1;
    }
    return {};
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

std::string DesktopEntryName(const std::filesystem::path& folder, int number) {
    std::string name(kProgramName);
    name += '-';
    const std::string base = folder.filename().string();
    for (std::size_t at = 0; at < base.size(); at += CharSize(base, at)) {
        const char c = base[at];
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        name += kept ? c : '-';
    }
    if (number > 1) {
        name += '-' + std::to_string(number);
    }
    return name + ".desktop";
}

std::filesystem::path DesktopEntryFor(const std::filesystem::path& folder,
                                      const std::filesystem::path& applications) {
    // The numbers whose names stand in the folder, from one reading of it; where it cannot be
    // read, every name is looked at.
    std::vector<bool> taken(kEntryNumbers + 1, false);
    const std::string first = DesktopEntryName(folder);
    const std::string stem = first.substr(0, first.size() - std::string_view(".desktop").size());
    DIR* listing = ::opendir(applications.c_str());
    if (listing == nullptr && errno != ENOENT) {
        std::fill(taken.begin(), taken.end(), true);
    }
    while (const dirent* found = listing != nullptr ? ::readdir(listing) : nullptr) {
        const std::string_view name = found->d_name;
        if (name == first) {
            taken[1] = true;
        } else if (name.size() > stem.size() + 9 && name.starts_with(stem) &&
                   name[stem.size()] == '-' && name.ends_with(".desktop")) {
            const std::string_view digits =
                name.substr(stem.size() + 1, name.size() - stem.size() - 9);
            int number = 0;
            for (const char c : digits) {
                number = c >= '0' && c <= '9' && number <= kEntryNumbers ? number * 10 + (c - '0')
                                                                         : kEntryNumbers + 1;
            }
            // As DesktopEntryName writes it: from 2, without a leading zero.
            if (number >= 2 && number <= kEntryNumbers && digits.front() != '0') {
                taken[static_cast<std::size_t>(number)] = true;
            }
        }
    }
    if (listing != nullptr) {
        ::closedir(listing);
    }
    std::error_code error;
    const std::string path = EscapedValue(folder.string());
    int firstFree = 0;
    for (int number = 1; number <= kEntryNumbers; ++number) {
        const std::filesystem::path entry = taken[static_cast<std::size_t>(number)]
                                                ? applications / DesktopEntryName(folder, number)
                                                : std::filesystem::path();
        const std::filesystem::file_type type =
            entry.empty() ? std::filesystem::file_type::not_found
                          : std::filesystem::symlink_status(entry, error).type();
        if (type == std::filesystem::file_type::not_found) {
            if (firstFree == 0) {
                firstFree = number;
            }
            continue;
        }
        // A folder (or a device) where an entry belongs is no entry of another folder: it is in
        // the way, and writing the entry says so.
        if (type != std::filesystem::file_type::regular &&
            type != std::filesystem::file_type::symlink) {
            return entry;
        }
        // Ours when its Path= names the folder as this tool writes it; an entry that cannot
        // be read is someone else's.
        const TFileContent content = ReadFileContent(entry.string(), kEntrySizeLimit);
        if (content && PathOfEntry(content.Bytes) == path) {
            return entry;
        }
    }
    if (firstFree == 0) {
        throw TError(TrFill(
            "%s already holds %s desktop entries for folders named %s; remove "
            "those no longer used",
            {applications.string(), std::to_string(kEntryNumbers), folder.filename().string()}));
    }
    return applications / DesktopEntryName(folder, firstFree);
}

std::string DesktopEntry(const std::filesystem::path& folder, const std::string& exec) {
    // The same application id, icon and categories as the program's own entry.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Flexalia (" +
           EscapedValue(folder.filename().string()) +
           ")\n"
           "Comment=" +
           EscapedValue(TrFill("Flexalia with the list of %s", {folder.string()})) +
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
        throw TError(TrFill("init needs a folder of its own, not %s", {named.string()}));
    }
    if (!IsWellFormed(named.string())) {
        throw TError(TrFill("%s: a desktop entry can only name a folder whose name is UTF-8 text",
                            {WithBytesShown(named.string())}));
    }
    if (request.Applications.empty()) {
        throw TError(Tr("Neither XDG_DATA_HOME nor HOME names a folder for the desktop entry"));
    }
    // Without them the folder would be of no use; say where they were looked for.
    for (const char* name : {kAdjectiveFileName, kHelpFileNames[0], kHelpFileNames[1]}) {
        std::error_code error;
        if (request.DeliveredDir.empty() ||
            !std::filesystem::exists(request.DeliveredDir / name, error)) {
            throw TError(TrFill("The delivered files are not in %s, where the install puts "
                                "them beside flexalia-list",
                                {request.DeliveredDir.empty() ? Tr("a folder that can be told")
                                                              : request.DeliveredDir.string()}));
        }
    }
    // The web page's files, as the install of the web edition lays them out: every file of
    // the folder, by name.
    std::vector<std::filesystem::path> webFiles;
    if (request.Web) {
        const std::filesystem::path web = request.DeliveredDir / kWebFolderName;
        std::error_code error;
        for (const auto& file : std::filesystem::directory_iterator(web, error)) {
            if (file.is_regular_file(error)) {
                webFiles.push_back(file.path());
            }
        }
        if (webFiles.empty()) {
            throw TError(TrFill("The web page is not in %s, where the install of the web "
                                "edition puts it (cmake --install of the web preset's build)",
                                {web.string()}));
        }
        std::sort(webFiles.begin(), webFiles.end());
    }
    const std::filesystem::path listSource =
        request.From.empty() ? request.DeliveredDir / kAdjectiveFileName : request.From;

    struct TMade {
        std::filesystem::path Path;
        std::string Bytes;
        std::string What;
        bool Updated = false; // replaced by an update
        bool Exists = false;
    };
    std::vector<TMade> files;
    files.push_back({named / kAdjectiveFileName, ReadList(listSource),
                     request.From.empty() ? Tr("the delivered list")
                                          : TrFill("a copy of %s", {listSource.string()}),
                     !request.From.empty()});
    for (const char* help : kHelpFileNames) {
        files.push_back(
            {named / help, ReadHelp(request.DeliveredDir / help), Tr("the delivered help")});
    }
    for (const std::filesystem::path& web : webFiles) {
        files.push_back({named / web.filename(), ReadHelp(web), Tr("the web page"), true});
    }
    const std::filesystem::path entry = DesktopEntryFor(named, request.Applications);
    files.push_back({entry, DesktopEntry(named, request.Exec), Tr("the desktop entry")});

    // Nothing is written while anything is in the way.
    for (TMade& file : files) {
        std::error_code error;
        file.Exists = std::filesystem::symlink_status(file.Path, error).type() !=
                      std::filesystem::file_type::not_found;
        if (file.Exists && !request.Replace && !request.Update) {
            throw TError(
                TrFill("%s exists already; nothing was written (--force replaces every file, "
                       "--update only the list and the page)",
                       {file.Path.string()}));
        }
    }
    const auto written = [&](const TMade& file) {
        return !file.Exists || request.Replace || file.Updated;
    };
    // Every file is written whole aside, without a name, before anything shows: a full disk or
    // a folder that may not be written ends init with nothing changed. The class folder then
    // gets its files in one step and the desktop entry, which shows it in the menu, comes last;
    // should a step fail, the steps before it are undone. What a run that was killed left
    // beside them goes first.
    TUndo undo;
    const std::filesystem::path parent = named.parent_path();
    undo.MakeFolders(parent);
    undo.MakeFolders(request.Applications);
    std::error_code error;
    const bool folderExists = std::filesystem::is_directory(named, error);
    for (const std::filesystem::path& folder : {parent, named, request.Applications}) {
        RemoveLeftovers(folder);
    }
    const mode_t mode = UnderUmask(0644);
    struct TPending {
        const TMade* File;
        std::unique_ptr<TPendingFile> Pending;
    };
    std::vector<TPending> pending; // the folder's files, then the desktop entry if it is written
    for (const TMade& file : files) {
        if (!written(file)) {
            continue;
        }
        const std::filesystem::path& folder = &file == &files.back() ? request.Applications
                                              : folderExists         ? named
                                                                     : parent;
        pending.push_back(
            {&file, std::make_unique<TPendingFile>(folder, mode, file.Path.string())});
        pending.back().Pending->Write(file.Bytes);
        pending.back().Pending->Complete();
    }
    const bool entryWritten = !pending.empty() && pending.back().File == &files.back();
    const std::size_t folderFiles = pending.size() - (entryWritten ? 1 : 0);

    {
        // A few renames and links, and their undoing: a signal that would end the tool waits
        // until they are done.
        const TSignalsHeld held;
        try {
            if (folderExists) {
                for (std::size_t i = 0; i < folderFiles; ++i) {
                    undo.Place(*pending[i].Pending, pending[i].File->Path, pending[i].File->Exists);
                }
            } else {
                undo.PlaceFolder(named, [&](const std::filesystem::path& aside) {
                    for (std::size_t i = 0; i < folderFiles; ++i) {
                        pending[i].Pending->Publish(aside / pending[i].File->Path.filename(),
                                                    TReplace::Never);
                    }
                });
            }
            if (entryWritten) {
                undo.Place(*pending.back().Pending, entry, files.back().Exists);
            }
        } catch (...) {
            undo.Undo();
            throw;
        }
        undo.Done();
    }
    for (const std::filesystem::path& folder : {named, parent, request.Applications}) {
        SyncFolder(folder);
    }
    std::vector<std::string> made;
    for (const TMade& file : files) {
        const std::string path = file.Path.string();
        made.push_back(!written(file) ? TrFill("kept %s as it is", {path})
                       : file.Exists  ? TrFill("replaced %1$s (%2$s)", {path, file.What})
                                      : TrFill("made %1$s (%2$s)", {path, file.What}));
    }
    return made;
}

} // namespace flexalia
