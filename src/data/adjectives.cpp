// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/adjectives.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "error/error.h"
#include "text/utf8.h"

namespace flexalia {

namespace {

// The list is read in pieces of this size and parsed as it comes, so that a read that fails
// part-way leaves the entries before it in place and a huge file never sits in memory whole.
constexpr std::size_t kChunkSize = 64 * 1024;

// The columns read stop at character 23, and a character takes at most 4 bytes: of a line
// that runs on into the next piece nothing past this many bytes is ever needed.
constexpr std::size_t kLinePrefix = 23 * 4;

constexpr int kWordColumns = 20;
constexpr int kFemColumn = 21;
constexpr int kPlurColumn = 23;

constexpr char kCtrlZ = '\x1A';

inline bool EndsLine(char c) {
    // Every byte that ends a line lies below 0x1B; one comparison passes all the others.
    return static_cast<unsigned char>(c) <= 0x1A && (c == '\n' || c == '\r' || c == kCtrlZ);
}

// Splits the content into lines and turns every entry line into an entry. The counts in the
// caller's variables follow the list at all times the caller can see them, an exception
// included.
class TListParser {
public:
    TListParser(TAdjectives& list, int32_t& count, int32_t& irregCount)
        : list_(list), count_(count), irregCount_(irregCount) {}
    ~TListParser() { Sync(); }
    TListParser(const TListParser&) = delete;
    TListParser& operator=(const TListParser&) = delete;

    // Takes the next piece of the content. False once a Ctrl-Z has ended the file.
    bool Feed(const char* data, std::size_t size);

    // The content has run out: the last line needs no line end.
    void Finish() {
        if (inLine_ && !ended_)
            Line(pending_);
        pending_.clear();
        inLine_ = false;
        Sync();
    }

private:
    void Line(std::string_view line);
    void Sync() {
        count_ = static_cast<int32_t>(list_.size());
        irregCount_ = irregular_;
    }

    TAdjectives& list_;
    int32_t& count_;
    int32_t& irregCount_;
    int32_t irregular_ = 0;
    std::string pending_;  // start of a line begun in an earlier piece, at most kLinePrefix bytes
    bool inLine_ = false;  // pending_ holds such a line (it may be empty but for its start)
    bool afterCR_ = false; // the last piece ended on a CR whose LF may open this one
    bool ended_ = false;
};

bool TListParser::Feed(const char* data, std::size_t size) {
    if (ended_)
        return false;
    const char* p = data;
    const char* const end = data + size;
    if (afterCR_ && p < end) {
        if (*p == '\n')
            ++p;
        afterCR_ = false;
    }
    while (p < end) {
        const char* const start = p;
        while (p < end && !EndsLine(*p))
            ++p;
        if (p == end) {
            const std::size_t room = kLinePrefix - pending_.size();
            pending_.append(start, std::min(room, static_cast<std::size_t>(end - start)));
            inLine_ = true;
            break;
        }
        if (inLine_) {
            const std::size_t room = kLinePrefix - pending_.size();
            pending_.append(start, std::min(room, static_cast<std::size_t>(p - start)));
            Line(pending_);
            pending_.clear();
            inLine_ = false;
        } else {
            Line(std::string_view(start, static_cast<std::size_t>(p - start)));
        }
        const char terminator = *p++;
        if (terminator == kCtrlZ) {
            ended_ = true;
            return false;
        }
        if (terminator == '\r') {
            if (p == end)
                afterCR_ = true;
            else if (*p == '\n')
                ++p;
        }
    }
    return true;
}

void TListParser::Line(std::string_view line) {
    if (line.empty() || line[0] == '#')
        return;

    // Byte offsets of the end of the word field and of columns 21 and 23. A line too short to
    // reach column 23 lies outside the format and is passed over, not guessed at.
    std::size_t fieldEnd = 0;
    std::size_t femAt = 0;
    std::size_t plurAt = 0;
    std::size_t pos = 0;
    for (int column = 1; column <= kPlurColumn; ++column) {
        if (pos >= line.size())
            return;
        if (column == kFemColumn)
            femAt = pos;
        else if (column == kPlurColumn)
            plurAt = pos;
        pos += static_cast<unsigned char>(line[pos]) < 0x80 ? 1 : CharSize(line, pos);
        if (column == kWordColumns)
            fieldEnd = pos;
    }

    TAdjective& entry = list_.emplace_back();
    entry.MS = TrimText(line.substr(0, fieldEnd));
    entry.FemCode = line[femAt];
    entry.PlurCode = line[plurAt];
    if (!IsRegular(entry))
        ++irregular_;
}

[[noreturn]] void ThrowSystemError(int error) {
    throw TError(std::strerror(error));
}

// The file is closed on every way out; a failed close is reported only on the way that has no
// error of its own to report.
class TFile {
public:
    explicit TFile(int fd) : fd_(fd) {}
    ~TFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    int fd() const { return fd_; }

    void Close() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR)
            ThrowSystemError(errno);
    }

private:
    int fd_;
};

int OpenForReading(const std::string& path) {
    // Non-blocking only while opening, so that a pipe of that name without a writer cannot
    // hold up the start of the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            throw TError("File not found");
        if (error == EACCES || error == EPERM)
            throw TError("Access denied");
        ThrowSystemError(error);
    }
    return fd;
}

} // namespace

void ReadAdjectives(TAdjectives& list, int32_t& count, int32_t& irregCount) {
    ReadAdjectivesFrom(kAdjectiveFileName, list, count, irregCount);
}

void ReadAdjectivesFrom(const std::string& path, TAdjectives& list, int32_t& count,
                        int32_t& irregCount) {
    list.clear();
    count = 0;
    irregCount = 0;

    TFile file(OpenForReading(path));
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0)
        ThrowSystemError(errno);
    // Linux opens a folder for reading without complaint; to the learner it is a list that
    // cannot be read.
    if (S_ISDIR(info.st_mode))
        throw TError("Access denied");
    const int flags = ::fcntl(file.fd(), F_GETFL);
    if (flags == -1 || ::fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK) == -1)
        ThrowSystemError(errno);

    const std::unique_ptr<char[]> buffer(new char[kChunkSize]);
    {
        TListParser parser(list, count, irregCount);
        for (;;) {
            const ssize_t got = ::read(file.fd(), buffer.get(), kChunkSize);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                ThrowSystemError(errno);
            }
            if (got == 0)
                break;
            if (!parser.Feed(buffer.get(), static_cast<std::size_t>(got)))
                break;
        }
        parser.Finish();
    }
    file.Close();
}

void ParseAdjectives(std::string_view content, TAdjectives& list, int32_t& count,
                     int32_t& irregCount) {
    list.clear();
    count = 0;
    irregCount = 0;
    TListParser parser(list, count, irregCount);
    parser.Feed(content.data(), content.size());
    parser.Finish();
}

} // namespace flexalia
