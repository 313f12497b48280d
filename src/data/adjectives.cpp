// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/adjectives.h"

#include <string>

#include "error.h"
#include "file/readfile.h"
#include "text/utf8.h"

namespace flexalia {

namespace {

// A Ctrl-Z ends the content, and the line it stands in.
constexpr char kCtrlZ = '\x1A';

bool EndsLine(char c) {
    return c == '\n' || c == '\r' || c == kCtrlZ;
}

// Where the parts of an entry line stand, in bytes from the start of the line.
struct TColumns {
    std::size_t wordEnd = 0; // past the last character of the word field that is not a blank
    std::size_t femAt = 0;
    std::size_t plurAt = 0;
    std::size_t walked = 0; // past the plural code, or where the line ends before it
    bool complete = false;  // the line reaches the plural code
};

// Walks a line from `at`, its start, to past its plural code. No line end is part of a
// character, so a character is measured in the whole content alike.
TColumns WalkColumns(std::string_view content, std::size_t at) {
    std::size_t pos = at;
    // Past the character at `pos`, or false when the line ends there.
    const auto step = [&]() {
        if (pos == content.size() || EndsLine(content[pos]))
            return false;
        pos += static_cast<unsigned char>(content[pos]) < 0x80 ? 1 : CharSize(content, pos);
        return true;
    };
    // The blanks that pad the word are passed over here, on the way, rather than trimmed one
    // by one; the rest of the trim set is left to TrimText.
    std::size_t wordEnd = at;
    for (int column = 1; column <= kWordColumns; ++column) {
        const bool blank = pos < content.size() && content[pos] == ' ';
        if (!step())
            break;
        wordEnd = blank ? wordEnd : pos;
    }
    TColumns columns;
    columns.wordEnd = wordEnd - at;
    columns.femAt = pos - at;
    const bool femCode = step() && step(); // the code and the column after it
    columns.plurAt = pos - at;
    columns.complete = femCode && step();
    columns.walked = pos - at;
    return columns;
}

std::string TooLarge(const std::string& name) {
    return name + " is larger than " + std::to_string(kListSizeLimit >> 20) +
           " MiB, far beyond any list of adjectives; check that it is the list file";
}

// The reader's walk over the lines of `content`. Each entry is added to `list` when there is
// one (laying a list out keeps no entry); `entries` counts them in either case.
void WalkLines(std::string_view content, TAdjectives* list, int32_t& entries, int32_t& irregCount,
               const TLineVisitor& visit) {
    // Held to the limit of a file, so that neither the line number nor a count can overflow.
    if (content.size() > kListSizeLimit)
        throw TError(TooLarge("The list"));
    // An entry line holds at least kPlurColumn bytes and, but for the last, its end: room for
    // every entry at once, so that the list is never copied while it grows. What is not used
    // is only reserved, never touched.
    if (list != nullptr)
        list->reserve(content.size() / (kPlurColumn + 1) + 1);
    int32_t number = 0;
    std::size_t at = content.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (at < content.size()) {
        ++number;
        TColumns columns;
        TLineKind kind = TLineKind::Entry;
        std::size_t end = at;
        if (EndsLine(content[at])) {
            kind = TLineKind::Empty;
        } else if (content[at] == '#') {
            kind = TLineKind::Comment;
        } else {
            columns = WalkColumns(content, at);
            end = at + columns.walked;
            // A line too short to reach both codes lies outside the format and is passed over,
            // not guessed at.
            kind = columns.complete ? TLineKind::Entry : TLineKind::TooShort;
        }
        while (end < content.size() && !EndsLine(content[end]))
            ++end;

        if (kind == TLineKind::Entry) {
            ++entries;
            if (list != nullptr) {
                const std::string_view word = content.substr(at, columns.wordEnd);
                list->push_back(
                    {TrimText(word), content[at + columns.femAt], content[at + columns.plurAt]});
                irregCount += IsRegular(list->back()) ? 0 : 1;
            }
        }

        // Past the line end; the end of the line a Ctrl-Z ends is the rest of the content.
        std::size_t next = end;
        if (end < content.size() && content[end] == kCtrlZ) {
            next = content.size();
        } else if (end < content.size()) {
            next = end + 1;
            if (content[end] == '\r' && next < content.size() && content[next] == '\n')
                ++next;
        }
        if (visit)
            visit({number, kind, kind == TLineKind::Entry ? entries - 1 : -1,
                   content.substr(at, end - at), content.substr(end, next - end)});

        if (end == content.size() || content[end] == kCtrlZ)
            break;
        at = next;
    }
}

} // namespace

void ParseAdjectives(std::string_view content, TAdjectives& list, int32_t& count,
                     int32_t& irregCount, const TLineVisitor& visit) {
    list.clear();
    count = 0;
    irregCount = 0;
    WalkLines(content, &list, count, irregCount, visit);
}

void VisitListLines(std::string_view content, const TLineVisitor& visit) {
    int32_t entries = 0;
    int32_t irregCount = 0;
    WalkLines(content, nullptr, entries, irregCount, visit);
}

std::string EntryLine(const TAdjective& entry) {
    return EntryLine(entry.MS, std::string_view(&entry.FemCode, 1),
                     std::string_view(&entry.PlurCode, 1));
}

std::string EntryLine(std::string_view word, std::string_view femCode, std::string_view plurCode) {
    std::string line(word);
    for (int column = CharCount(word); column < kFemColumn - 1; ++column)
        line += ' ';
    line += femCode;
    line.append(static_cast<std::size_t>(kPlurColumn - kFemColumn - 1), ' ');
    line += plurCode;
    return line;
}

std::string ListReadMessage(const std::string& path, const TFileContent& file) {
    switch (file.Fault) {
    case TReadFault::None:
        break;
    case TReadFault::NotFound:
        return "File not found";
    case TReadFault::AccessDenied:
    case TReadFault::Folder: // Linux opens a folder without complaint; it is no list either
        return "Access denied";
    case TReadFault::NotRegular:
        return path + " is not a plain file but a pipe, a device or a socket; put the text file "
                      "of the list in its place";
    case TReadFault::TooLarge:
        return TooLarge(path);
    case TReadFault::System:
        return file.SystemMessage();
    }
    return {};
}

std::string NotAListMessage(const std::string& path, std::string_view content, int32_t count) {
    if (content.find('\0') != std::string_view::npos)
        return path + " is no list of adjectives but a file of another kind (an image, a "
                      "program...): no text";
    if (count == 0)
        return path + " is no list of adjectives: not one of its lines holds an adjective and "
                      "its two codes";
    return {};
}

void ReadAdjectives(TAdjectives& list, int32_t& count, int32_t& irregCount) {
    ReadAdjectivesFrom(kAdjectiveFileName, list, count, irregCount);
}

void ReadAdjectivesFrom(const std::string& path, TAdjectives& list, int32_t& count,
                        int32_t& irregCount, const TLineVisitor& visit, const TReadFunction& read,
                        const TCloseFunction& close) {
    list.clear();
    count = 0;
    irregCount = 0;

    const TFileContent file = ReadFileContent(path, kListSizeLimit, read, close);
    if (file) {
        ParseAdjectives(file.Bytes, list, count, irregCount, visit);
        return;
    }
    if (file.Fault != TReadFault::System)
        throw TError(ListReadMessage(path, file));
    // A close that failed after the whole file was read keeps every entry.
    if (file.Whole) {
        ParseAdjectives(file.Bytes, list, count, irregCount);
        throw TError(ListReadMessage(path, file));
    }
    // A read that failed part-way keeps the entries of the lines read whole before it; a
    // Ctrl-Z among them ended the list, and what could not be read lay beyond it.
    const std::string_view bytes = file.Bytes;
    std::size_t whole = bytes.size();
    while (whole > 0 && !EndsLine(bytes[whole - 1]))
        --whole;
    ParseAdjectives(bytes.substr(0, whole), list, count, irregCount);
    if (bytes.find(kCtrlZ) == std::string_view::npos)
        throw TError(ListReadMessage(path, file));
}

} // namespace flexalia
