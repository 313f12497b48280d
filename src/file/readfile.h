// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading a whole file by name, safely: a pipe, a device or a socket is refused before any
// read could wait on it or run on for ever, a file larger than the caller's limit is refused
// even when it grows while it is read, and a read that fails at any point is reported, never
// passed off as the whole content. The caller turns the result into its own message.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace flexalia {

enum class TReadFault {
    None,         // read whole
    NotFound,     // no file of that name (ENOENT)
    AccessDenied, // it exists but may not be opened for reading (EACCES, EPERM)
    Folder,       // a folder of that name
    NotRegular,   // a pipe, a character or block device, a socket
    TooLarge,     // more bytes than the limit allows
    System,       // any other failure to open, read or close; see Error
};
// The faults' names, in their order, as a front end that is told a fault names it.
inline constexpr std::array<std::string_view, 7> kReadFaultNames{
    "None", "NotFound", "AccessDenied", "Folder", "NotRegular", "TooLarge", "System"};

struct TFileContent {
    TReadFault Fault = TReadFault::None;
    // The whole file when Fault is None. After a System fault while reading, the bytes read
    // before the failure, and after one at the close the whole file (a caller may keep what
    // they hold); empty after any other fault.
    std::string Bytes;
    int Error = 0;      // the errno value of a System fault, 0 otherwise
    bool Whole = false; // Bytes is the whole file: Fault None, or a failure at the close

    explicit operator bool() const { return Fault == TReadFault::None; }
    // The system's own message for a System fault (strerror), empty otherwise.
    std::string SystemMessage() const;
};

// The read that fills the content; as ::read(2): the count read, 0 at the end, -1 with errno
// set on failure. Tests pass one that fails after some bytes.
using TReadFunction = std::function<ssize_t(int fd, void* buffer, std::size_t size)>;

// The close of the file once read; as ::close(2), which it must call: 0, or -1 with errno set.
// Tests pass one that fails.
using TCloseFunction = std::function<int(int fd)>;

// Reads the file `path` (followed through symbolic links) whole, with at most `limit` bytes.
// Never blocks on a pipe or a device: their type is checked before and after a non-blocking
// open, and only a regular file is read. An empty `read` means ::read, an empty `close`
// ::close. Does not throw, except std::bad_alloc.
TFileContent ReadFileContent(const std::string& path, std::size_t limit,
                             const TReadFunction& read = {}, const TCloseFunction& close = {});

} // namespace flexalia
