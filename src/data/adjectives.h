// SPDX-License-Identifier: GPL-3.0-or-later
// The adjective list: its entry, its line format and columns, its size limit, the reader, the
// writer of an entry line, and the message for a list that cannot be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "file/readfile.h"

namespace flexalia {

// One entry of the adjective list.
struct TAdjective {
    std::string MS;      // masculine singular, UTF-8, at most 20 characters, trimmed
    char FemCode = '-';  // first byte of column 21
    char PlurCode = '-'; // first byte of column 23
};

using TAdjectives = std::vector<TAdjective>;

// The columns of an entry line, counted in characters from 1: the word is filled up with
// blanks to kWordColumns, the codes stand in kFemColumn and kPlurColumn, and the column
// between them is not read. Anything after kPlurColumn is not read either.
inline constexpr int kWordColumns = 20;
inline constexpr int kFemColumn = 21;
inline constexpr int kPlurColumn = 23;

// Both codes "-": a regular adjective. Every other entry is irregular.
inline bool IsRegular(const TAdjective& entry) {
    return entry.FemCode == '-' && entry.PlurCode == '-';
}

// The list is always looked up under this bare name in the working directory.
inline constexpr const char* kAdjectiveFileName = "adjectifs.txt";

// A list file larger than this is refused: a list of every adjective of a dictionary takes
// under 1 MiB. Kept below 2^31 so that no 32-bit count of entries or lines can overflow.
inline constexpr std::size_t kListSizeLimit = std::size_t{64} << 20;
static_assert(kListSizeLimit < (std::size_t{1} << 31));

// What an editor may write before a list to say it is UTF-8 (Notepad's "UTF-8 with BOM"). The
// reader leaves it out: it is no part of the first line, whose columns it would shift.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What a line of a list file gave: an entry, or the reason it was passed over.
enum class TLineKind {
    Entry,
    Empty,
    Comment,  // its first character is "#"
    TooShort, // it ends before column kPlurColumn, so it lacks a code
};

// One line of a list file, as the reader saw it.
struct TListLine {
    int32_t Number = 0; // from 1, as an editor counts lines
    TLineKind Kind = TLineKind::Entry;
    int32_t Entry = -1;    // the entry's index in the list, for an Entry line
    std::string_view Text; // the line without its line end; valid during the call only
    // What ends it: CR LF, LF or CR; for the line a Ctrl-Z ends, the Ctrl-Z and everything after
    // it; empty for a last line without an end. The Text and End of every line, in order, make
    // up the whole content, but for a byte-order mark before the first line, which is no part
    // of the list.
    std::string_view End;
};

// Told of every line in file order, up to the Ctrl-Z that ends the content, if any. For whoever
// wants to show where each entry stood; the program passes none.
using TLineVisitor = std::function<void(const TListLine&)>;

// Reads `adjectifs.txt` from the working directory. All three arguments are outputs: they are
// reset before the file is opened. Throws TError ("File not found", "Access denied", a message
// for a file that is not a plain file or is over kListSizeLimit, or the system's message);
// after a failure the outputs hold the entries read until then.
void ReadAdjectives(TAdjectives& list, int32_t& count, int32_t& irregCount);

// The same reader for a named file (the list tool reads a file its user names). `visit`, when
// given, is told of every line, but only of a file read whole: after a failure it has not been
// called. `read` and `close` replace the system's, for tests.
void ReadAdjectivesFrom(const std::string& path, TAdjectives& list, int32_t& count,
                        int32_t& irregCount, const TLineVisitor& visit = {},
                        const TReadFunction& read = {}, const TCloseFunction& close = {});

// The message for a list file that ReadFileContent did not read whole, as the reader throws it.
std::string ListReadMessage(const std::string& path, const TFileContent& file);

// Why `content`, a file the learner chose to open as a list, is none, so that the list in
// use stays: it holds a NUL byte (an image, a program: no text at all), or gives no entry
// (`count`, as the reader counted them). Empty when it is a list.
std::string NotAListMessage(const std::string& path, std::string_view content, int32_t count);

// The same rules applied to the whole content of a list file held in memory; a content over
// kListSizeLimit is refused as the file would be.
void ParseAdjectives(std::string_view content, TAdjectives& list, int32_t& count,
                     int32_t& irregCount, const TLineVisitor& visit = {});

// The lines of a list held in memory, told to `visit` as ParseAdjectives tells them, for
// whoever needs the lines and not the entries (laying a list out keeps no entry).
void VisitListLines(std::string_view content, const TLineVisitor& visit);

// An entry line as the reader reads it back: the word filled up with blanks, in characters, to
// the word column, the two codes in their columns, and nothing after them.
std::string EntryLine(const TAdjective& entry);

// The same layout with each code written as a text of its own (the list tool spells out a code
// that cannot be shown as it is).
std::string EntryLine(std::string_view word, std::string_view femCode, std::string_view plurCode);

} // namespace flexalia
