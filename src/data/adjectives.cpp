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
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "error.h"
#include "file/readfile.h"
#include "text/utf8.h"

namespace flexalia {

namespace {

// The list is read in pieces of this size and parsed as it comes, so that a read that fails
// part-way leaves the entries before it in place and a huge file never sits in memory whole.
constexpr std::size_t kChunkSize = 64 * 1024;
// Contents up to this size reserve room for as many entries as they can hold at most.
constexpr std::uint64_t kFullReserveBytes = 16 * 1024 * 1024;

// The columns read stop at character 23, and a character takes at most 4 bytes: of a line
// that runs on into the next piece nothing past this many bytes is ever needed.
constexpr std::size_t kLinePrefix = 23 * 4;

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

// Where the columns of one line lie, in bytes. `kept` has one bit per byte of the word field
// that the trim keeps, when a fast path could tell; otherwise the word goes through TrimText.
struct TColumns {
    std::size_t fieldEnd = 0;
    std::size_t femAt = 0;
    std::size_t plurAt = 0;
    std::uint32_t kept = 0;
    bool keptKnown = false;
};

// For eight bytes, the high bit of each ASCII byte that the trim removes (0x20 and below,
// 0x7F). The high bits are cleared first so that no sum leaves its byte.
inline std::uint64_t AsciiTrimFlags(std::uint64_t word) {
    const std::uint64_t low = word & ~kHighs;
    const std::uint64_t kept = (low + kOnes * 0x5F) & ((low ^ (kOnes * 0x7F)) + kOnes * 0x7F);
    return ~word & ~kept & kHighs;
}

// Nearly every list line is plain ASCII up to its codes; there a character is a byte, so the
// columns are plain offsets and the trim is found with a few word-wide operations.
inline bool AsciiColumns(std::string_view line, TColumns& columns) {
    if (line.size() < static_cast<std::size_t>(kPlurColumn))
        return false;
    std::uint32_t trimmed = 0;
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t a = Load8(line.data());
        const std::uint64_t b = Load8(line.data() + 8);
        const std::uint64_t c = Load8(line.data() + kPlurColumn - 8); // bytes 15 to 22
        if (((a | b | c) & kHighs) != 0)
            return false;
        trimmed = Gather(AsciiTrimFlags(a)) | Gather(AsciiTrimFlags(b)) << 8 |
                  ((Gather(AsciiTrimFlags(c)) >> 1) & 0xF) << 16;
    } else {
        for (int i = 0; i < kPlurColumn; ++i) {
            const auto byte = static_cast<unsigned char>(line[static_cast<std::size_t>(i)]);
            if (byte >= 0x80)
                return false;
            if (i < kWordColumns && (byte <= 0x20 || byte == 0x7F))
                trimmed |= std::uint32_t{1} << i;
        }
    }
    columns.fieldEnd = kWordColumns;
    columns.femAt = kFemColumn - 1;
    columns.plurAt = kPlurColumn - 1;
    columns.kept = ~trimmed & ((std::uint32_t{1} << kWordColumns) - 1);
    columns.keptKnown = true;
    return true;
}

// French words are ASCII and two-byte letters. When the first 32 bytes of a line hold nothing
// else, and every continuation byte follows its lead, a character starts at every byte that is
// not a continuation byte, and the columns are found from masks of the window. Any other line
// (three- and four-byte characters, broken sequences, longer lines of accents) goes the
// general way.
inline bool TwoByteColumns(std::string_view line, TColumns& columns) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::size_t kWindow = 32;
        const std::size_t size = std::min(line.size(), kWindow);
        char window[kWindow] = {};
        std::memcpy(window, line.data(), size);
        std::uint32_t continuation = 0;
        std::uint32_t lead = 0;
        std::uint32_t trimmed = 0;
        std::uint64_t longer = 0;
        std::uint64_t c2 = 0;
        for (std::size_t k = 0; k < kWindow / 8; ++k) {
            const std::uint64_t word = Load8(window + 8 * k);
            const std::uint64_t bit7 = word & kHighs;
            const std::uint64_t bit6 = (word << 1) & kHighs;
            const std::uint64_t bit5 = (word << 2) & kHighs;
            continuation |= Gather(bit7 & ~bit6) << (8 * k);
            lead |= Gather(bit7 & bit6 & ~bit5) << (8 * k);
            trimmed |= Gather(AsciiTrimFlags(word)) << (8 * k);
            longer |= bit7 & bit6 & bit5;
            const std::uint64_t x = word ^ (kOnes * 0xC2);
            c2 |= (x - kOnes) & ~x & kHighs;
        }
        const std::uint32_t inside = size == kWindow ? ~0u : (1u << size) - 1;
        if (longer != 0 || continuation != ((lead << 1) & inside))
            return false;
        // Each two-byte character before a column moves it on by one byte.
        std::size_t at = kWordColumns;
        for (std::uint32_t leads = lead; leads != 0 && std::size_t(std::countr_zero(leads)) < at;
             leads &= leads - 1)
            ++at;
        if (at >= size)
            return false;
        columns.fieldEnd = columns.femAt = at;
        at += 1 + ((lead >> at) & 1);
        if (at >= size)
            return false;
        at += 1 + ((lead >> at) & 1);
        if (at >= size)
            return false;
        columns.plurAt = at;
        // Every byte but an ASCII member of the trim set stops the trim, a continuation byte
        // with its lead, except a lead 0xC2: U+0080 to U+00A0 are members too, and those
        // words take the general trim.
        columns.kept = ~trimmed & ((std::uint32_t{1} << columns.fieldEnd) - 1);
        columns.keptKnown = c2 == 0;
        return true;
    } else {
        return false;
    }
}

// Any line, character by character. False when the line is too short to reach column 23.
bool GeneralColumns(std::string_view line, TColumns& columns) {
    std::size_t pos = 0;
    for (int column = 1; column <= kPlurColumn; ++column) {
        if (pos >= line.size())
            return false;
        if (column == kFemColumn)
            columns.femAt = pos;
        else if (column == kPlurColumn)
            columns.plurAt = pos;
        pos += CharSize(line, pos);
        if (column == kWordColumns)
            columns.fieldEnd = pos;
    }
    columns.keptKnown = false;
    return true;
}

// Splits the content into lines and turns every entry line into an entry. The counts in the
// caller's variables follow the list at all times the caller can see them, an exception
// included.
class TListParser {
public:
    // `total` is the size of the whole content in bytes, or 0 when it is not known in advance
    // (a device or a pipe); it only decides how much room the list is given.
    TListParser(TAdjectives& list, int32_t& count, int32_t& irregCount, std::uint64_t total)
        : list_(list), count_(count), irregCount_(irregCount), total_(total) {
        ReserveBeforeReading();
    }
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
    // Room for the list, rather than letting it grow step by step: before the first piece, and
    // after it for the whole content, as densely as the first piece held entries.
    void ReserveBeforeReading();
    void ReserveAfterFirstPiece();
    void Reserve(std::size_t entries);
    void Codes(TAdjective& entry, char fem, char plur) {
        entry.FemCode = fem;
        entry.PlurCode = plur;
        // The test of IsRegular, on the bytes in hand rather than read back from the entry.
        irregular_ += (fem != '-' || plur != '-') ? 1 : 0;
    }
    void Sync() {
        count_ = static_cast<int32_t>(list_.size());
        irregCount_ = irregular_;
    }

    TAdjectives& list_;
    int32_t& count_;
    int32_t& irregCount_;
    const std::uint64_t total_;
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
    const bool first = seen_ == 0;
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
    if (first)
        ReserveAfterFirstPiece();
    return true;
}

void TListParser::Line(std::string_view line) {
    if (line.empty() || line[0] == '#')
        return;
    // A line too short to reach column 23 lies outside the format and is passed over, not
    // guessed at.
    TColumns columns;
    if (!AsciiColumns(line, columns) && !TwoByteColumns(line, columns) &&
        !GeneralColumns(line, columns))
        return;

    TAdjective& entry = list_.emplace_back();
    if (!columns.keptKnown) {
        entry.MS = TrimText(line.substr(0, columns.fieldEnd));
    } else if (columns.kept != 0) {
        const int first = std::countr_zero(columns.kept);
        const int last = 32 - std::countl_zero(columns.kept);
        entry.MS.assign(line.data() + first, static_cast<std::size_t>(last - first));
    }
    Codes(entry, line[columns.femAt], line[columns.plurAt]);
}

// A long list fills its storage page after page as fast as it is read, and each first touch
// of a page costs a fault: for a list of a million entries most of the reading time. Where the
// system offers it, storage of some megabytes is asked to come in large pages, a fault every
// few megabytes instead. Only advice: the memory and its contents stay as they are.
void AdviseLargePages([[maybe_unused]] const void* data, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t kWorthIt = 2u << 20;
    if (bytes < kWorthIt)
        return;
    const long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0)
        return;
    const auto mask = static_cast<std::uintptr_t>(page) - 1;
    const auto first = (reinterpret_cast<std::uintptr_t>(data) + mask) & ~mask;
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~mask;
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

// An entry line takes at least 23 bytes and a line end (the last one may lack it).
constexpr std::uint64_t MostEntries(std::uint64_t bytes) {
    return (bytes + 1) / (kPlurColumn + 1);
}

void TListParser::Reserve(std::size_t entries) {
    list_.reserve(entries);
    AdviseLargePages(list_.data(), list_.capacity() * sizeof(TAdjective));
}

void TListParser::ReserveBeforeReading() {
    // Room for every entry the content can hold, when it is of a size a list has: the pages of
    // the reserve that no entry reaches are never touched, so they cost address space, not
    // memory, and the list never moves while it is read. A larger content starts with room for
    // one piece; one of unknown size grows as it goes.
    const std::uint64_t room =
        total_ <= kFullReserveBytes ? MostEntries(total_) : MostEntries(kChunkSize);
    if (room <= list_.max_size())
        Reserve(static_cast<std::size_t>(room));
}

void TListParser::ReserveAfterFirstPiece() {
    const std::uint64_t most = MostEntries(total_);
    if (list_.empty() || total_ <= seen_ || list_.capacity() >= most)
        return;
    // As densely as the first piece held entries, with a margin for a first piece that a long
    // comment block at the top made sparse.
    const double guess = static_cast<double>(list_.size()) * static_cast<double>(total_) /
                         static_cast<double>(seen_);
    const std::uint64_t wanted = std::min(most, static_cast<std::uint64_t>(guess * 1.25) + 16);
    if (wanted > list_.capacity() && wanted <= list_.max_size())
        Reserve(static_cast<std::size_t>(wanted));
}

} // namespace

void ReadAdjectives(TAdjectives& list, int32_t& count, int32_t& irregCount) {
    ReadAdjectivesFrom(kAdjectiveFileName, list, count, irregCount);
}

void ReadAdjectivesFrom(const std::string& path, TAdjectives& list, int32_t& count,
                        int32_t& irregCount, const TReadFunction& read) {
    list.clear();
    count = 0;
    irregCount = 0;

    const TFileContent file = ReadFileContent(path, kListSizeLimit, read);
    switch (file.Fault) {
    case TReadFault::None:
        ParseAdjectives(file.Bytes, list, count, irregCount);
        return;
    case TReadFault::NotFound:
        throw TError("File not found");
    case TReadFault::AccessDenied:
    case TReadFault::Folder: // Linux opens a folder without complaint; it is no list either
        throw TError("Access denied");
    case TReadFault::NotRegular:
        throw TError(path + " is not a plain file but a pipe, a device or a socket; put the "
                            "text file of the list in its place");
    case TReadFault::TooLarge:
        throw TError(path + " is larger than " + std::to_string(kListSizeLimit >> 20) +
                     " MiB, far beyond any list of adjectives; check that it is the list file");
    case TReadFault::System:
        break;
    }
    // A read that failed part-way keeps the entries of the lines read whole before it; a
    // Ctrl-Z among them ended the list, and what could not be read lay beyond it.
    const std::string_view bytes = file.Bytes;
    const std::size_t lastEnd = bytes.find_last_of("\r\n\x1A");
    if (lastEnd != std::string_view::npos)
        ParseAdjectives(bytes.substr(0, lastEnd + 1), list, count, irregCount);
    if (bytes.find('\x1A') == std::string_view::npos)
        throw TError(file.SystemMessage());
}

void ParseAdjectives(std::string_view content, TAdjectives& list, int32_t& count,
                     int32_t& irregCount) {
    list.clear();
    count = 0;
    irregCount = 0;
    TListParser parser(list, count, irregCount, content.size());
    for (std::size_t at = 0; at < content.size(); at += kChunkSize) {
        if (!parser.Feed(content.data() + at, std::min(kChunkSize, content.size() - at)))
            break;
    }
    parser.Finish();
}

} // namespace flexalia
