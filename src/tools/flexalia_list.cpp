// SPDX-License-Identifier: GPL-3.0-or-later

// flexalia-list [FILE]: shows what the program would ask for every entry of a list, so that
// someone writing their own list sees at once which codes do not fit their word.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commandline.h"
#include "data/adjectives.h"
#include "error.h"
#include "inflection/inflect.h"
#include "text/utf8.h"

namespace {

using namespace flexalia;

// Exit statuses, kept apart so that a script can tell a list with faults from one that
// could not be read at all.
constexpr int kListSound = 0;
constexpr int kFaultyEntries = 1;
constexpr int kNotRead = 2;

constexpr std::string_view kUsage = "usage: flexalia-list [FILE]\n"
                                    "Reads a list of adjectives (by default adjectifs.txt in the "
                                    "working directory)\n"
                                    "and prints the three forms that each entry gives.\n";

// A code is a single byte as read from its column; a blank, a control byte or the first byte
// of an accented letter would be invisible or garble the terminal, so those are spelled out.
std::string ShowCode(char code) {
    const auto byte = static_cast<unsigned char>(code);
    if (byte > 0x20 && byte < 0x7F) {
        return std::string(1, code);
    }
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
    return buffer;
}

std::string ShowForm(const std::string& form) {
    return form.empty() ? "(empty)" : form;
}

// The word padded in characters, not bytes, so that the columns line up as in the file.
std::string Padded(const std::string& word, int width) {
    std::string out = word;
    for (int n = CharCount(word); n < width; ++n) {
        out += ' ';
    }
    return out;
}

void Write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// Where each entry stands in the file, and the lines the reader passes over because they end
// before column 23: the program skips those silently, and their author would never know.
struct TLineMap {
    bool Read = false;
    std::vector<int> EntryLines;
    std::vector<std::pair<int, std::string>> ShortLines;
};

constexpr int kCodeColumn = 23;

TLineMap MapLines(const std::string& path) {
    TLineMap map;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return map;
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return map;
    }
    map.Read = true;
    // The same line ends as the reader: CR LF, LF or CR, and nothing after a Ctrl-Z.
    bytes = bytes.substr(0, bytes.find('\x1A'));
    int number = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        const std::string_view line = std::string_view(bytes).substr(start, end - start);
        ++number;
        if (!line.empty() && line.front() != '#') {
            if (CharCount(line) < kCodeColumn) {
                map.ShortLines.emplace_back(number, std::string(line));
            } else {
                map.EntryLines.push_back(number);
            }
        }
        start = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() &&
            bytes[start] == '\n') {
            ++start;
        }
    }
    return map;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fputs(kUsage.data(), stderr);
        return kNotRead;
    }
    if (argc == 2 &&
        (StandardOption(argv[1]) == TStandardOption::Help || std::string_view(argv[1]) == "-h")) {
        return WriteOut(kUsage) ? kListSound : kNotRead;
    }
    if (argc == 2 && StandardOption(argv[1]) == TStandardOption::Version) {
        return WriteOut(VersionText("flexalia-list")) ? kListSound : kNotRead;
    }

    TAdjectives list;
    int32_t count = 0;
    int32_t irregCount = 0;
    try {
        if (argc == 2) {
            ReadAdjectivesFrom(argv[1], list, count, irregCount);
        } else {
            ReadAdjectives(list, count, irregCount);
        }
    } catch (const std::exception& error) {
        // The same message the program shows, and nothing of a list only partly read.
        std::fprintf(stderr, "%s\n", error.what());
        return kNotRead;
    }

    const TLineMap lines = MapLines(argc == 2 ? argv[1] : kAdjectiveFileName);
    // Should the file have changed since it was read, its line numbers would mislead.
    const bool numbered = lines.Read && lines.EntryLines.size() == list.size();
    const auto lineNumber = [](int number) {
        char text[16];
        std::snprintf(text, sizeof text, "%5d  ", number);
        return std::string(text);
    };

    // The skipped lines are shown in their place among the entries.
    std::size_t nextShort = 0;
    const auto showShortLinesBefore = [&](int number) {
        for (; nextShort < lines.ShortLines.size() && lines.ShortLines[nextShort].first < number;
             ++nextShort) {
            const auto& [shortNumber, text] = lines.ShortLines[nextShort];
            Write("! " + lineNumber(shortNumber) + text +
                  "  <- too short, skipped: the codes belong in columns 21 and 23\n");
        }
    };

    int32_t emptyCount = 0;
    std::size_t index = 0;
    for (const TAdjective& entry : list) {
        if (numbered) {
            showShortLinesBefore(lines.EntryLines[index]);
        }
        const TForms forms = InflectAdjective(entry);
        const bool empty = forms.FS.empty() || forms.MP.empty() || forms.FP.empty();
        if (empty) {
            ++emptyCount;
        }
        std::string line = empty ? "! " : "  ";
        line += numbered ? lineNumber(lines.EntryLines[index]) : "    ?  ";
        ++index;
        line += Padded(entry.MS, 20);
        line += ' ' + ShowCode(entry.FemCode) + ' ' + ShowCode(entry.PlurCode) + "  ";
        line += ShowForm(forms.FS) + " | " + ShowForm(forms.MP) + " | " + ShowForm(forms.FP);
        if (empty) {
            line += "  <- empty form";
        }
        line += '\n';
        Write(line);
    }
    showShortLinesBefore(std::numeric_limits<int>::max());

    char summary[160];
    std::snprintf(summary, sizeof summary, "%d entries, %d irregular, %d with an empty form",
                  static_cast<int>(count), static_cast<int>(irregCount),
                  static_cast<int>(emptyCount));
    Write(summary);
    if (!lines.ShortLines.empty()) {
        std::snprintf(summary, sizeof summary, ", %d too short (skipped)",
                      static_cast<int>(lines.ShortLines.size()));
        Write(summary);
    }
    Write("\n");

    // A full disk or a closed pipe must not pass for a list that was checked.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("Write error\n", stderr);
        return kNotRead;
    }
    return emptyCount == 0 && lines.ShortLines.empty() ? kListSound : kFaultyEntries;
}
