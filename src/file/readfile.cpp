// SPDX-License-Identifier: GPL-3.0-or-later
#include "file/readfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace flexalia {

namespace {

// The first piece of room; a file that says its size gets room for all of it at once.
constexpr std::size_t kFirstRoom = 64 * 1024;

TFileContent Fault(TReadFault fault, int error = 0) {
    TFileContent result;
    result.Fault = fault;
    result.Error = fault == TReadFault::System ? error : 0;
    return result;
}

TFileContent OpenFault(int error) {
    if (error == ENOENT)
        return Fault(TReadFault::NotFound);
    if (error == EACCES || error == EPERM)
        return Fault(TReadFault::AccessDenied);
    // Opening a socket for reading fails so.
    if (error == ENXIO)
        return Fault(TReadFault::NotRegular);
    return Fault(TReadFault::System, error);
}

TReadFault TypeFault(mode_t mode) {
    if (S_ISDIR(mode))
        return TReadFault::Folder;
    return S_ISREG(mode) ? TReadFault::None : TReadFault::NotRegular;
}

class TDescriptor {
public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    ~TDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    int fd() const { return fd_; }
    // 0, or the errno of a failed close (EINTR still closes on Linux, so it counts as done).
    int Close(const TCloseFunction& close) {
        const int fd = fd_;
        fd_ = -1;
        const int closed = close ? close(fd) : ::close(fd);
        return closed != 0 && errno != EINTR ? errno : 0;
    }

private:
    int fd_;
};

} // namespace

std::string TFileContent::SystemMessage() const {
    return Fault == TReadFault::System ? std::string(std::strerror(Error)) : std::string();
}

TFileContent ReadFileContent(const std::string& path, std::size_t limit, const TReadFunction& read,
                             const TCloseFunction& close) {
    // The type is known before the open, so that no device is ever opened (opening one may
    // act on it), and checked again on what was opened, which may have been swapped meanwhile.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return OpenFault(errno);
    if (const TReadFault fault = TypeFault(info.st_mode); fault != TReadFault::None)
        return Fault(fault);

    // Non-blocking, so that a pipe put in place after the check cannot hold the open up.
    TDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.fd() < 0)
        return OpenFault(errno);
    if (::fstat(file.fd(), &info) != 0)
        return Fault(TReadFault::System, errno);
    if (const TReadFault fault = TypeFault(info.st_mode); fault != TReadFault::None)
        return Fault(fault);
    const int flags = ::fcntl(file.fd(), F_GETFL);
    if (flags == -1 || ::fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK) == -1)
        return Fault(TReadFault::System, errno);

    // The size said is only a hint: a file of /proc says 0, and any file may grow while it is
    // read, so the limit is held against the bytes actually read. One byte of room beyond the
    // limit tells a file of exactly the limit from a longer one.
    const auto said = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    const std::size_t most = limit < SIZE_MAX ? limit + 1 : limit;
    TFileContent result;
    std::string& bytes = result.Bytes;
    bytes.resize(std::min(most, std::max(kFirstRoom, std::min(said, limit) + 1)));
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size())
            bytes.resize(std::min(most, bytes.size() * 2));
        const ssize_t got = read ? read(file.fd(), bytes.data() + have, bytes.size() - have)
                                 : ::read(file.fd(), bytes.data() + have, bytes.size() - have);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            result.Fault = TReadFault::System;
            result.Error = errno;
            bytes.resize(have);
            return result;
        }
        if (got == 0)
            break;
        have += static_cast<std::size_t>(got);
        if (have > limit)
            return Fault(TReadFault::TooLarge);
    }
    bytes.resize(have);
    result.Whole = true;
    // Everything was read: a failing close is reported with the content, as a failing read is
    // with what it read.
    if (const int error = file.Close(close); error != 0) {
        result.Fault = TReadFault::System;
        result.Error = error;
    }
    return result;
}

} // namespace flexalia
