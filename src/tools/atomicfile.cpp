// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/atomicfile.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "error.h"
#include "tools/translate.h"

namespace flexalia {

namespace {

constexpr std::array kEndingSignals = {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM};

[[noreturn]] void Fail(const std::string& shown, int error) {
    throw TError(shown + ": " + std::strerror(error));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The hidden names the tool gives what it has not finished: this prefix and kTemporaryLetters of
// kLetters, short enough for any folder whatever the length of the name they stand for.
constexpr std::string_view kTemporaryPrefix = ".flexalia-";
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporaryLetters = 8;

// A hidden name in `folder` that nothing else is likely to use.
std::filesystem::path TemporaryName(const std::filesystem::path& folder) {
    static std::mt19937 generator{std::random_device{}()};
    std::string name(kTemporaryPrefix);
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    for (std::size_t i = 0; i < kTemporaryLetters; ++i) {
        name += kLetters[pick(generator)];
    }
    return folder / name;
}

bool IsTemporaryName(std::string_view name) {
    return name.size() == kTemporaryPrefix.size() + kTemporaryLetters &&
           name.starts_with(kTemporaryPrefix) &&
           name.find_first_not_of(kLetters, kTemporaryPrefix.size()) == std::string_view::npos;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Holds the file or folder open as `fd` for as long as it stays open, so that RemoveLeftovers
// of another run leaves it alone. True when `path` still names it once it is held: a run that
// came between its making and its holding may have taken it for a leftover.
bool Hold(int fd, const std::filesystem::path& path) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return true; // a file system without locks: nobody else's removal takes it either
        }
    }
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && SameFile(held, named);
}

// Makes a new hidden file (`folder` false) or folder in `folder`, held, and opened; -1 with errno
// when it cannot be made.
int MakeHeld(const std::filesystem::path& folder, bool isFolder, std::string& name) {
    for (int tries = 0;; ++tries) {
        name = TemporaryName(folder);
        const int made = isFolder
                             ? ::mkdir(name.c_str(), 0777)
                             : ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (made < 0 && errno == EEXIST && tries < 8) {
            continue;
        }
        if (made < 0) {
            return -1;
        }
        const int fd =
            isFolder ? ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : made;
        if (fd < 0 && errno != ENOENT) {
            const int error = errno;
            ::rmdir(name.c_str());
            errno = error;
            return -1;
        }
        if (fd >= 0 && Hold(fd, name)) {
            return fd;
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

// A descriptor closed when it goes.
struct TOpened {
    explicit TOpened(int fd) : Fd(fd) {}
    ~TOpened() {
        if (Fd >= 0) {
            ::close(Fd);
        }
    }
    TOpened(const TOpened&) = delete;
    TOpened& operator=(const TOpened&) = delete;
    const int Fd;
};

// The names in the folder open as `fd`, but "." and "..", read through a descriptor of their
// own so that `fd` stays as it is; false when the folder cannot be read.
bool ListNames(int fd, std::vector<std::string>& names) {
    const int listed = ::dup(fd);
    DIR* folder = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (folder == nullptr) {
        if (listed >= 0) {
            ::close(listed);
        }
        return false;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(folder);
    return true;
}

// Removes the hidden folder `name` of `parent` (`fd` held open) when it holds nothing but files,
// as an interrupted init leaves it.
void RemoveLeftFolder(int parent, const char* name, int fd) {
    std::vector<std::string> files;
    if (!ListNames(fd, files)) {
        return;
    }
    for (const std::string& file : files) {
        struct stat status {};
        if (::fstatat(fd, file.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode)) {
            return;
        }
    }
    for (const std::string& file : files) {
        ::unlinkat(fd, file.c_str(), 0);
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// The temporary names in use, for the signal handler: fixed storage, since a handler may
// neither allocate nor lock.
struct TNamedTemporaries {
    std::array<std::array<char, PATH_MAX>, 4> Paths{};
    volatile std::sig_atomic_t Count = 0;
};
TNamedTemporaries temporaries;

extern "C" void RemoveTemporariesAndEnd(int signal) {
    for (std::sig_atomic_t i = 0; i < temporaries.Count; ++i) {
        ::unlink(temporaries.Paths[static_cast<std::size_t>(i)].data());
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void RememberTemporary(const std::string& path) {
    const std::string absolute = std::filesystem::absolute(path).string();
    if (temporaries.Count == static_cast<std::sig_atomic_t>(temporaries.Paths.size()) ||
        absolute.size() >= PATH_MAX) {
        return; // the destructor still removes it
    }
    static const bool installed = [] {
        for (const int signal : kEndingSignals) {
            struct sigaction action {};
            if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) {
                continue; // ignored by whoever started the tool: it stays so
            }
            action = {};
            action.sa_handler = RemoveTemporariesAndEnd;
            ::sigemptyset(&action.sa_mask);
            ::sigaction(signal, &action, nullptr);
        }
        return true;
    }();
    (void)installed;
    const TSignalsHeld held;
    std::memcpy(temporaries.Paths[static_cast<std::size_t>(temporaries.Count)].data(),
                absolute.c_str(), absolute.size() + 1);
    temporaries.Count = temporaries.Count + 1;
}

void ForgetTemporary(const std::string& path) {
    const std::string absolute = std::filesystem::absolute(path).string();
    const TSignalsHeld held;
    for (std::sig_atomic_t i = 0; i < temporaries.Count; ++i) {
        auto& slot = temporaries.Paths[static_cast<std::size_t>(i)];
        if (absolute == slot.data()) {
            slot = temporaries.Paths[static_cast<std::size_t>(temporaries.Count - 1)];
            temporaries.Count = temporaries.Count - 1;
            return;
        }
    }
}

std::string UserName(uid_t user) {
    const passwd* entry = ::getpwuid(user);
    return entry != nullptr ? entry->pw_name : std::to_string(user);
}

std::string GroupName(gid_t group) {
    const struct group* entry = ::getgrgid(group);
    return entry != nullptr ? entry->gr_name : std::to_string(group);
}

} // namespace

TPendingFile::TPendingFile(const std::filesystem::path& folder, mode_t mode, std::string shown)
    : Mode_(mode & 07777), Shown_(std::move(shown)) {
    // Held from the start: any name it gets before it is published is no leftover.
    Fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, Mode_ & 0777);
    if (Fd_ >= 0) {
        ::flock(Fd_, LOCK_EX);
    } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
        // No unnamed files here: a hidden name, removed on every way out that can be caught.
        std::string name;
        const TSignalsHeld held;
        Fd_ = MakeHeld(folder, false, name);
        if (Fd_ >= 0) {
            Named_ = name;
            RememberTemporary(Named_);
        }
    }
    if (Fd_ < 0) {
        Fail(Shown_, errno);
    }
    if (::fchmod(Fd_, Mode_) != 0) {
        const int error = errno;
        if (!Named_.empty()) {
            ::unlink(Named_.c_str());
            ForgetTemporary(Named_);
        }
        ::close(Fd_);
        Fail(Shown_, error);
    }
}

TPendingFile::~TPendingFile() {
    if (!Named_.empty() && !Published_) {
        ::unlink(Named_.c_str());
        ForgetTemporary(Named_);
        Named_.clear();
    }
    if (Fd_ >= 0) {
        ::close(Fd_);
    }
    if (Kept_ >= 0) {
        ::close(Kept_);
    }
}

void TPendingFile::Write(std::string_view bytes) {
    // Gathered into pieces of some size, so that a list of short lines is not a write each; a
    // long piece goes as it is, without a copy.
    constexpr std::size_t kPiece = 64 * 1024;
    if (WriteError_ != 0) {
        return;
    }
    if (Pending_.size() + bytes.size() < kPiece) {
        Pending_.append(bytes);
        return;
    }
    if (!WriteAll(Fd_, Pending_) || !WriteAll(Fd_, bytes)) {
        WriteError_ = errno;
    }
    Pending_.clear();
}

std::string TPendingFile::TakeOwner(uid_t owner, gid_t group) {
    struct stat now {};
    if (::fstat(Fd_, &now) != 0) {
        Fail(Shown_, errno);
    }
    if (now.st_uid == owner && now.st_gid == group) {
        return {};
    }
    bool ownerKept = true;
    bool groupKept = true;
    if (::fchown(Fd_, owner, group) != 0) {
        if (errno != EPERM) {
            Fail(Shown_, errno);
        }
        ownerKept = now.st_uid == owner;
        groupKept = now.st_gid == group || ::fchown(Fd_, static_cast<uid_t>(-1), group) == 0;
    }
    if (::fchmod(Fd_, Mode_) != 0) {
        Fail(Shown_, errno);
    }
    if (ownerKept && groupKept) {
        return {};
    }
    if (::fstat(Fd_, &now) != 0) {
        Fail(Shown_, errno);
    }
    const std::string user = UserName(now.st_uid);
    const std::string users = GroupName(now.st_gid);
    if (!groupKept && !ownerKept) {
        return TrFill("%1$s now belongs to %2$s (group %3$s): its owner %4$s and its group %5$s "
                      "could not be kept",
                      {Shown_, user, users, UserName(owner), GroupName(group)});
    }
    return ownerKept ? TrFill("%1$s now belongs to %2$s (group %3$s): its group %4$s could not "
                              "be kept",
                              {Shown_, user, users, GroupName(group)})
                     : TrFill("%1$s now belongs to %2$s (group %3$s): its owner %4$s could not "
                              "be kept",
                              {Shown_, user, users, UserName(owner)});
}

std::string TPendingFile::TakeAttributes(int from) {
    std::vector<std::string> lost;
    // The extended attributes but those that carry permissions (the access control list, which
    // comes next) and those that /etc/xattr.conf says are never copied, as cp does.
    if (::attr_copy_fd(Shown_.c_str(), from, Shown_.c_str(), Fd_, attr_copy_check_permissions,
                       nullptr) != 0) {
        lost.push_back(TrFill("its extended attributes (%s)", {std::strerror(errno)}));
    }
    // Set even when it says no more than the permissions, since the new file may have been
    // given the folder's default list.
    if (const acl_t acl = ::acl_get_fd(from)) {
        if (::acl_set_fd(Fd_, acl) != 0 && ::acl_equiv_mode(acl, nullptr) != 0) {
            lost.push_back(TrFill("its access control list (%s)", {std::strerror(errno)}));
        }
        ::acl_free(acl);
    }
    if (lost.empty()) {
        return {};
    }
    const std::string what =
        lost.size() == 1 ? lost.front() : TrFill("%1$s and %2$s", {lost[0], lost[1]});
    return TrFill("%1$s: %2$s could not be kept", {Shown_, what});
}

void TPendingFile::Complete() {
    if (WriteError_ == 0 && !WriteAll(Fd_, Pending_)) {
        WriteError_ = errno;
    }
    Pending_.clear();
    Pending_.shrink_to_fit();
    if (WriteError_ != 0) {
        Fail(Shown_, WriteError_);
    }
    if (::fsync(Fd_) != 0) {
        Fail(Shown_, errno);
    }
}

// Gives the unnamed file the name `path`, which must be free.
void TPendingFile::Link(const std::filesystem::path& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(Fd_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return;
    }
    const int error = errno;
    // Without /proc, the same link by the descriptor itself, which needs privileges.
    if (error == ENOENT && ::linkat(Fd_, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) {
        return;
    }
    if (error == EEXIST) {
        throw TError(TrFill("%s exists already; nothing was replaced", {path.string()}));
    }
    Fail(Shown_, error);
}

void TPendingFile::Publish(const std::filesystem::path& path, TReplace replace) {
    const TSignalsHeld held;
    if (!Named_.empty()) {
        const int renamed =
            replace == TReplace::Allowed
                ? ::rename(Named_.c_str(), path.c_str())
                : ::renameat2(AT_FDCWD, Named_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
        if (renamed != 0) {
            if (errno == EEXIST) {
                throw TError(TrFill("%s exists already; nothing was replaced", {path.string()}));
            }
            Fail(Shown_, errno);
        }
        ForgetTemporary(Named_);
        Named_.clear();
        Published_ = true;
        return;
    }
    if (replace == TReplace::Never) {
        Link(path);
        Published_ = true;
        return;
    }
    // No call links a file over another: a hidden name first, then a rename over the old one.
    std::filesystem::path temporary;
    for (int tries = 0;; ++tries) {
        temporary = TemporaryName(FolderOf(path));
        try {
            Link(temporary);
            break;
        } catch (const TError&) {
            struct stat taken {};
            if (tries == 8 || ::lstat(temporary.c_str(), &taken) != 0) {
                throw;
            }
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail(Shown_, error);
    }
    Published_ = true;
}

TKept TPendingFile::PublishKeeping(const std::filesystem::path& path) {
    struct stat old {};
    if (::lstat(path.c_str(), &old) != 0) {
        Publish(path, TReplace::Never);
        return {};
    }
    if (S_ISDIR(old.st_mode)) {
        Fail(path.string(), EISDIR); // as a rename over it would
    }
    const TSignalsHeld held;
    // The old file is held too once it stands under a hidden name, for this run to put it back
    // should a later step fail. One that cannot be opened (a link, a file nobody may read or
    // write) is not held: a run of the tool that ran alongside could take it for a leftover.
    Kept_ = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (Kept_ < 0) {
        Kept_ = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    if (Kept_ >= 0) {
        ::flock(Kept_, LOCK_EX | LOCK_NB);
    }
    std::filesystem::path temporary = Named_;
    if (temporary.empty()) {
        temporary = TemporaryName(FolderOf(path));
        Link(temporary);
    }
    const auto published = [&] {
        if (!Named_.empty()) {
            ForgetTemporary(Named_);
            Named_.clear();
        }
        Published_ = true;
    };
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
        published();
        return {true, temporary};
    }
    // A file system that cannot swap two names: the old file goes for good.
    const int error = errno;
    if ((error != EINVAL && error != EOPNOTSUPP) ||
        ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int failed = error != EINVAL && error != EOPNOTSUPP ? error : errno;
        if (Named_.empty()) {
            ::unlink(temporary.c_str());
        }
        Fail(Shown_, failed);
    }
    published();
    return {true, {}};
}

TPendingFolder::TPendingFolder(const std::filesystem::path& parent, std::string shown)
    : Shown_(std::move(shown)) {
    std::string name;
    Fd_ = MakeHeld(parent, true, name);
    if (Fd_ < 0) {
        Fail(Shown_, errno);
    }
    Path_ = name;
}

TPendingFolder::~TPendingFolder() {
    if (!Published_) {
        std::error_code error;
        std::filesystem::remove_all(Path_, error);
    }
    ::close(Fd_);
}

void TPendingFolder::Publish(const std::filesystem::path& path) {
    if (::renameat2(AT_FDCWD, Path_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
        Fail(Shown_, errno);
    }
    Published_ = true;
}

void RemoveLeftovers(const std::filesystem::path& folder) {
    const TOpened opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const int fd = opened.Fd;
    std::vector<std::string> names;
    if (fd < 0 || !ListNames(fd, names)) {
        return; // nothing of the tool's can be there, or nothing can be done about it
    }
    for (const std::string& name : names) {
        if (!IsTemporaryName(name)) {
            continue;
        }
        // Only files and folders: opening anything else (a device) could do something.
        struct stat named {};
        if (::fstatat(fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !(S_ISREG(named.st_mode) || S_ISDIR(named.st_mode))) {
            continue;
        }
        constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        int held = ::openat(fd, name.c_str(), O_RDONLY | kFlags);
        if (held < 0 && S_ISREG(named.st_mode)) {
            held = ::openat(fd, name.c_str(), O_WRONLY | kFlags);
        }
        if (held < 0) {
            continue;
        }
        // Free means that the run that held it has ended; the name must still be the one held.
        struct stat status {};
        if (::flock(held, LOCK_EX | LOCK_NB) == 0 && ::fstat(held, &status) == 0 &&
            ::fstatat(fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(status, named)) {
            if (S_ISREG(status.st_mode)) {
                ::unlinkat(fd, name.c_str(), 0);
            } else if (S_ISDIR(status.st_mode)) {
                RemoveLeftFolder(fd, name.c_str(), held);
            }
        }
        ::close(held);
    }
}

TSignalsHeld::TSignalsHeld() {
    sigset_t held;
    ::sigemptyset(&held);
    for (const int signal : kEndingSignals) {
        ::sigaddset(&held, signal);
    }
    ::sigprocmask(SIG_BLOCK, &held, &Previous_);
}

TSignalsHeld::~TSignalsHeld() {
    ::sigprocmask(SIG_SETMASK, &Previous_, nullptr);
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Fail(folder.string(), errno);
    }
    // Some file systems cannot sync a folder (EINVAL); there is nothing more to do on those.
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    if (error != 0) {
        Fail(folder.string(), error);
    }
}

std::string WriteFileAtomically(const std::string& path, std::string_view bytes, TReplace replace,
                                unsigned mode) {
    return WriteFileAtomically(
        path, [&](const TWriter& write) { write(bytes); }, replace, mode);
}

std::string WriteFileAtomically(const std::string& path,
                                const std::function<void(const TWriter&)>& produce,
                                TReplace replace, unsigned mode) {
    const std::filesystem::path folder = FolderOf(path);
    // The file replaced, open for what it carries besides its bytes.
    struct stat old {};
    const TOpened opened(replace == TReplace::Allowed
                             ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                             : -1);
    const int oldFd = opened.Fd;
    const bool replacing = oldFd >= 0
                               ? ::fstat(oldFd, &old) == 0
                               : replace == TReplace::Allowed && ::stat(path.c_str(), &old) == 0;
    // A new file would no longer be the one that its other names show.
    if (replacing && old.st_nlink > 1 && S_ISREG(old.st_mode)) {
        throw TError(TrFill("%1$s is one of %2$s names of the same file (hard links), which a "
                            "new file would part; nothing was written",
                            {path, std::to_string(old.st_nlink)}));
    }
    mode_t wanted = old.st_mode & 07777;
    if (!replacing) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        wanted = static_cast<mode_t>(mode) & ~mask;
    }
    TPendingFile file(folder, wanted, path);
    std::string note = replacing ? file.TakeOwner(old.st_uid, old.st_gid) : std::string();
    const std::string attributes = oldFd >= 0 ? file.TakeAttributes(oldFd) : std::string();
    note += note.empty() || attributes.empty() ? attributes : "\n" + attributes;
    produce([&](std::string_view piece) { file.Write(piece); });
    file.Complete();
    file.Publish(path, replace);
    SyncFolder(folder);
    return note;
}

} // namespace flexalia
