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

// Where the columns of an entry line start, in bytes.
struct TColumns {
    std::size_t wordEnd = 0;
    std::size_t femAt = 0;
    std::size_t plurAt = 0;
};

// False when the line ends before column kPlurColumn.
bool FindColumns(std::string_view line, TColumns& columns) {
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
            columns.wordEnd = pos;
    }
    return true;
}

TLineKind KindOf(std::string_view line, TColumns& columns) {
    if (line.empty())
        return TLineKind::Empty;
    if (line[0] == '#')
        return TLineKind::Comment;
    // A line too short to reach both codes lies outside the format and is passed over, not
    // guessed at.
    return FindColumns(line, columns) ? TLineKind::Entry : TLineKind::TooShort;
}

std::string TooLarge(const std::string& name) {
    return name + " is larger than " + std::to_string(kListSizeLimit >> 20) +
           " MiB, far beyond any list of adjectives; check that it is the list file";
}

} // namespace

void ParseAdjectives(std::string_view content, TAdjectives& list, int32_t& count,
                     int32_t& irregCount, const TLineVisitor& visit) {
    list.clear();
    count = 0;
    irregCount = 0;
    // Held to the limit of a file, so that neither the line number nor a count can overflow.
    if (content.size() > kListSizeLimit)
        throw TError(TooLarge("The list"));
    int32_t number = 0;
    std::size_t at = 0;
    while (at < content.size()) {
        std::size_t end = at;
        while (end < content.size() && !EndsLine(content[end]))
            ++end;
        const std::string_view line = content.substr(at, end - at);
        ++number;

        TColumns columns;
        const TLineKind kind = KindOf(line, columns);
        if (kind == TLineKind::Entry) {
            TAdjective entry{TrimText(line.substr(0, columns.wordEnd)), line[columns.femAt],
                             line[columns.plurAt]};
            const bool irregular = !IsRegular(entry);
            list.push_back(std::move(entry));
            ++count;
            irregCount += irregular ? 1 : 0;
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
            visit({number, kind, kind == TLineKind::Entry ? count - 1 : -1, line,
                   content.substr(end, next - end)});

        if (end == content.size() || content[end] == kCtrlZ)
            break;
        at = next;
    }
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

void ReadAdjectives(TAdjectives& list, int32_t& count, int32_t& irregCount) {
    ReadAdjectivesFrom(kAdjectiveFileName, list, count, irregCount);
}

void ReadAdjectivesFrom(const std::string& path, TAdjectives& list, int32_t& count,
                        int32_t& irregCount, const TLineVisitor& visit, const TReadFunction& read) {
    list.clear();
    count = 0;
    irregCount = 0;

    const TFileContent file = ReadFileContent(path, kListSizeLimit, read);
    if (file) {
        ParseAdjectives(file.Bytes, list, count, irregCount, visit);
        return;
    }
    if (file.Fault != TReadFault::System)
        throw TError(ListReadMessage(path, file));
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
