// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/adjectives.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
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

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;

inline std::uint64_t Load8(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

inline bool AsciiTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 0x20 || c == '\x7F';
}

// For eight ASCII bytes, the high bit of each byte that the trim keeps (above 0x20, not 0x7F).
// No sum leaves its byte, since every byte is below 0x80.
inline std::uint64_t KeptFlags(std::uint64_t word) {
    return (word + kOnes * 0x5F) & ((word ^ (kOnes * 0x7F)) + kOnes * 0x7F) & kHighs;
}

// The eight high-bit flags gathered into one bit per byte, byte 0 in bit 0.
inline std::uint32_t Gather(std::uint64_t flags) {
    return static_cast<std::uint32_t>(((flags >> 7) * 0x0102040810204080u) >> 56);
}

// The first byte of [p, end) that ends a line, or end. Eight bytes at a time: the lines are
// mostly letters and blanks, far above the line-end bytes.
const char* FindLineEnd(const char* p, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        while (end - p >= 8) {
            const std::uint64_t word = Load8(p);
            // Flags the bytes below 0x1B; the lowest flag is always exact.
            const std::uint64_t low = (word - kOnes * 0x1B) & ~word & kHighs;
            if (low == 0) {
                p += 8;
                continue;
            }
            p += std::countr_zero(low) / 8;
            if (EndsLine(*p))
                return p;
            ++p; // a tab or another control character inside the line
        }
    }
    while (p < end && !EndsLine(*p))
        ++p;
    return p;
}

// Nearly every list line is plain ASCII up to its codes; there a character is a byte and the
// trim set is the blanks and controls, so the columns are plain offsets and the word is found
// with a few word-wide operations. Sets `kept` to one bit per byte of the word field that the
// trim keeps.
inline bool AsciiColumns(std::string_view line, std::uint32_t& kept) {
    if (line.size() < static_cast<std::size_t>(kPlurColumn))
        return false;
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t a = Load8(line.data());
        const std::uint64_t b = Load8(line.data() + 8);
        const std::uint64_t c = Load8(line.data() + kPlurColumn - 8); // bytes 15 to 22
        if (((a | b | c) & kHighs) != 0)
            return false;
        kept = Gather(KeptFlags(a)) | Gather(KeptFlags(b)) << 8 |
               ((Gather(KeptFlags(c)) >> 1) & 0xF) << 16;
        return true;
    } else {
        kept = 0;
        for (int i = 0; i < kPlurColumn; ++i) {
            const char byte = line[static_cast<std::size_t>(i)];
            if (static_cast<unsigned char>(byte) >= 0x80)
                return false;
            if (i < kWordColumns && !AsciiTrimmed(byte))
                kept |= std::uint32_t{1} << i;
        }
        return true;
    }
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

    // Makes room for the whole list once the first piece has shown how densely the content of
    // `total` bytes holds entries, rather than letting the list grow step by step.
    void Expect(std::uint64_t total);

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
    std::uint64_t seen_ = 0; // bytes fed so far
    std::string pending_;    // start of a line begun in an earlier piece, at most kLinePrefix bytes
    bool inLine_ = false;    // pending_ holds such a line (it may be empty but for its start)
    bool afterCR_ = false;   // the last piece ended on a CR whose LF may open this one
    bool ended_ = false;
};

bool TListParser::Feed(const char* data, std::size_t size) {
    if (ended_)
        return false;
    seen_ += size;
    const char* p = data;
    const char* const end = data + size;
    if (afterCR_ && p < end) {
        if (*p == '\n')
            ++p;
        afterCR_ = false;
    }
    while (p < end) {
        const char* const start = p;
        p = FindLineEnd(p, end);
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

    if (std::uint32_t kept = 0; AsciiColumns(line, kept)) {
        TAdjective& entry = list_.emplace_back();
        if (kept != 0) {
            const int first = std::countr_zero(kept);
            const int last = 32 - std::countl_zero(kept);
            entry.MS.assign(line.data() + first, static_cast<std::size_t>(last - first));
        }
        entry.FemCode = line[kFemColumn - 1];
        entry.PlurCode = line[kPlurColumn - 1];
        irregular_ += IsRegular(entry) ? 0 : 1;
        return;
    }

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
        pos += CharSize(line, pos);
        if (column == kWordColumns)
            fieldEnd = pos;
    }

    TAdjective& entry = list_.emplace_back();
    entry.MS = TrimText(line.substr(0, fieldEnd));
    entry.FemCode = line[femAt];
    entry.PlurCode = line[plurAt];
    irregular_ += IsRegular(entry) ? 0 : 1;
}

void TListParser::Expect(std::uint64_t total) {
    if (seen_ == 0 || list_.empty() || total <= seen_)
        return;
    // An entry line takes at least 23 bytes and a line end (the last one may lack it).
    const std::uint64_t most = (total + 1) / (kPlurColumn + 1);
    const double guess =
        static_cast<double>(list_.size()) * static_cast<double>(total) / static_cast<double>(seen_);
    const std::uint64_t wanted = std::min(most, static_cast<std::uint64_t>(guess * 1.02) + 16);
    if (wanted > list_.size() && wanted <= list_.max_size())
        list_.reserve(static_cast<std::size_t>(wanted));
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

    // Only a plain file knows its size; a device or a pipe just grows the list as it goes.
    const std::uint64_t size =
        S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    const std::unique_ptr<char[]> buffer(new char[kChunkSize]);
    {
        TListParser parser(list, count, irregCount);
        for (bool first = true;; first = false) {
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
            if (first)
                parser.Expect(size);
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
    const std::size_t head = std::min(content.size(), kChunkSize);
    if (parser.Feed(content.data(), head)) {
        parser.Expect(content.size());
        parser.Feed(content.data() + head, content.size() - head);
    }
    parser.Finish();
}

} // namespace flexalia
