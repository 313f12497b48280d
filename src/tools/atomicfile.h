// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writing files so that nobody ever sees one half-written and nothing is left behind. The bytes
// go to a file without a name (O_TMPFILE) on the file system it is meant for, are flushed to the
// disk, and the file gets its name only once it is whole, in one step. A file that never gets its
// name vanishes with the process however that ends, kill -9 and a power cut included, which no
// signal handler could promise. Where the file system has no unnamed files (FAT, some network
// file systems) a hidden temporary name stands in, which the destructor and a handler of the
// signals that end a process by default (SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM) remove.
// Replacing a file takes a hidden name too, for the moment before the rename, since no call
// links a file over another; a process killed just then leaves it. So every file and folder
// being written is held with a lock for as long as its process lives, and RemoveLeftovers takes
// away the hidden names that nobody holds any more.

#include <sys/types.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace flexalia {

enum class TReplace { Never, Allowed };

// What stood where a file was named.
struct TKept {
    bool Existed = false;
    // Where it stands now; empty when nothing stood there, or when the file system cannot swap
    // two names, and the old file was then replaced for good.
    std::filesystem::path Path;
};

// One file being written aside. Every failure throws TError naming the file as `shown`.
class TPendingFile {
public:
    // A file for `folder` (which must exist; the file may be given its name in any folder of
    // the same file system), with the permissions `mode`.
    TPendingFile(const std::filesystem::path& folder, mode_t mode, std::string shown);
    // A file never named is gone.
    ~TPendingFile();
    TPendingFile(const TPendingFile&) = delete;
    TPendingFile& operator=(const TPendingFile&) = delete;

    // Appends `bytes`; a failure is reported by Complete.
    void Write(std::string_view bytes);

    // Gives the file the owner and group of the file it replaces, as far as the process may
    // (anyone may give a group they belong to; only root another owner), and the permissions
    // again (a change of owner drops the set-id bits). Returns a sentence saying what could not
    // be kept, or nothing.
    std::string TakeOwner(uid_t owner, gid_t group);

    // Gives the file the extended attributes and the access control list of the file open as
    // `from`, as cp --preserve=all does; call it after TakeOwner. Returns a sentence saying what
    // could not be kept, or nothing.
    std::string TakeAttributes(int from);

    // Writes what is pending and flushes the file to the disk.
    void Complete();

    // Names the complete file `path`. With TReplace::Never an existing file of that name is
    // kept and reported.
    void Publish(const std::filesystem::path& path, TReplace replace);

    // Names the complete file `path`, putting the file that stood there, if any, under a hidden
    // name in the same folder, for the caller to remove once all is in place, or to rename back.
    TKept PublishKeeping(const std::filesystem::path& path);

private:
    void Link(const std::filesystem::path& path);

    int Fd_ = -1;
    mode_t Mode_;
    std::string Shown_;
    std::string Named_; // the temporary name where the file system has no unnamed files
    std::string Pending_;
    int WriteError_ = 0;
    bool Published_ = false;
    int Kept_ = -1; // the file it replaced, held while it stands under a hidden name
};

// A folder being filled aside under a hidden name in `parent`, with the permissions a mkdir
// gives under the user's umask. A folder never named is removed with its files. Failures
// throw TError naming the folder as `shown`.
class TPendingFolder {
public:
    TPendingFolder(const std::filesystem::path& parent, std::string shown);
    ~TPendingFolder();
    TPendingFolder(const TPendingFolder&) = delete;
    TPendingFolder& operator=(const TPendingFolder&) = delete;

    // Where its files go until it is named.
    const std::filesystem::path& Path() const { return Path_; }

    // Names the folder `path`, which must be free.
    void Publish(const std::filesystem::path& path);

private:
    int Fd_ = -1;
    std::string Shown_;
    std::filesystem::path Path_;
    bool Published_ = false;
};

// Removes from `folder` what a run of the tool that was killed left there: the files and folders
// of the hidden names it gives (".flexalia-" and eight lowercase letters or digits) that no
// running tool holds, a folder only when it holds nothing but files. Everything else stays, and
// a folder that cannot be read is passed over.
void RemoveLeftovers(const std::filesystem::path& folder);

// While it lives, the signals that end a process wait: for the few steps in which several names
// change together. They arrive once it is gone.
class TSignalsHeld {
public:
    TSignalsHeld();
    ~TSignalsHeld();
    TSignalsHeld(const TSignalsHeld&) = delete;
    TSignalsHeld& operator=(const TSignalsHeld&) = delete;

private:
    sigset_t Previous_;
};

// Flushes a folder's names to the disk, so that a rename in it outlives a power cut.
void SyncFolder(const std::filesystem::path& folder);

// Writes the file `path` whole or not at all, then syncs its folder. A replaced file keeps its
// permissions, its access control list and extended attributes, and its owner and group as far
// as the process may give them; returns what could not be kept (a sentence a line), or
// nothing. A file of several hard links is not replaced, which would part it from them. A new file
// gets `mode` under the user's umask. Throws TError naming the file and the system's reason; on
// failure the name holds what it held before. With TReplace::Never an existing file of that name is
// kept and reported.
std::string WriteFileAtomically(const std::string& path, std::string_view bytes, TReplace replace,
                                unsigned mode = 0644);

// The same, for content too large to hold at once: `produce` hands it over piece by piece to
// the writer it is given.
using TWriter = std::function<void(std::string_view)>;
std::string WriteFileAtomically(const std::string& path,
                                const std::function<void(const TWriter&)>& produce,
                                TReplace replace, unsigned mode = 0644);

} // namespace flexalia
