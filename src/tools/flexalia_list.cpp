// SPDX-License-Identifier: GPL-3.0-or-later

// flexalia-list [FILE]: shows what the program would ask for every entry of a list, so that
// someone writing their own list sees at once which codes do not fit their word.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "data/adjectives.h"
#include "error/error.h"
#include "inflection/inflect.h"
#include "text/utf8.h"

namespace {

using namespace flexalia;

// Exit statuses, kept apart so that a script can tell a list with faults from one that
// could not be read at all.
constexpr int kListSound = 0;
constexpr int kEmptyForms = 1;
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

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fputs(kUsage.data(), stderr);
        return kNotRead;
    }
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        Write(kUsage);
        return std::fflush(stdout) == 0 ? kListSound : kNotRead;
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

    int32_t emptyCount = 0;
    int32_t number = 0;
    for (const TAdjective& entry : list) {
        ++number;
        const TForms forms = InflectAdjective(entry);
        const bool empty = forms.FS.empty() || forms.MP.empty() || forms.FP.empty();
        if (empty) {
            ++emptyCount;
        }
        std::string line = empty ? "! " : "  ";
        char index[16];
        std::snprintf(index, sizeof index, "%5d  ", static_cast<int>(number));
        line += index;
        line += Padded(entry.MS, 20);
        line += ' ' + ShowCode(entry.FemCode) + ' ' + ShowCode(entry.PlurCode) + "  ";
        line += ShowForm(forms.FS) + " | " + ShowForm(forms.MP) + " | " + ShowForm(forms.FP);
        if (empty) {
            line += "  <- empty form";
        }
        line += '\n';
        Write(line);
    }

    char summary[128];
    std::snprintf(summary, sizeof summary, "%d entries, %d irregular, %d with an empty form\n",
                  static_cast<int>(count), static_cast<int>(irregCount),
                  static_cast<int>(emptyCount));
    Write(summary);

    // A full disk or a closed pipe must not pass for a list that was checked.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("Write error\n", stderr);
        return kNotRead;
    }
    return emptyCount == 0 ? kListSound : kEmptyForms;
}
