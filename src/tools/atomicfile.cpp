// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/atomicfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "error.h"

namespace flexalia {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
    throw TError(path + ": " + std::strerror(error));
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

} // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes, TReplace replace,
                         unsigned mode) {
    WriteFileAtomically(
        path, [&](const TWriter& write) { write(bytes); }, replace, mode);
}

void WriteFileAtomically(const std::string& path,
                         const std::function<void(const TWriter&)>& produce, TReplace replace,
                         unsigned mode) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string name = ".";
    name.append(target.filename().string()).append(".XXXXXX");
    std::string temporary = (folder / name).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        Fail(path, errno);
    }
    const auto failed = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        Fail(path, error);
    };
    // A replaced list keeps the permissions its owner gave it.
    // A new file gets the usual permissions under the user's umask.
    struct stat old {};
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t wanted = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777)
                                                          : (static_cast<mode_t>(mode) & ~mask);
    if (::fchmod(fd, wanted) != 0) {
        failed(errno);
    }
    // Gathered into pieces of some size, so that a list of short lines is not a write each.
    constexpr std::size_t kPiece = 64 * 1024;
    std::string pending;
    int writeError = 0;
    const TWriter write = [&](std::string_view bytes) {
        pending.append(bytes);
        if (writeError == 0 && pending.size() >= kPiece) {
            writeError = WriteAll(fd, pending) ? 0 : errno;
            pending.clear();
        }
    };
    try {
        produce(write);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (writeError == 0 && !WriteAll(fd, pending)) {
        writeError = errno;
    }
    if (writeError != 0) {
        failed(writeError);
    }
    if (::fsync(fd) != 0) {
        failed(errno);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail(path, error);
    }
    const int renamed =
        replace == TReplace::Allowed
            ? ::rename(temporary.c_str(), path.c_str())
            : ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
    if (renamed != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        if (error == EEXIST) {
            throw TError(path + " exists already; nothing was replaced");
        }
        Fail(path, error);
    }
}

} // namespace flexalia
