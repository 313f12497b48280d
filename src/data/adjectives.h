// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Reads `adjectifs.txt` from the working directory. All three arguments are outputs: they are
// reset before the file is opened. Throws TError ("File not found", "Access denied", or the
// system's message); after a failure the outputs hold the entries read until then.
void ReadAdjectives(TAdjectives& list, int32_t& count, int32_t& irregCount);

// The same reader for a named file (the list tool reads a file its user names).
void ReadAdjectivesFrom(const std::string& path, TAdjectives& list, int32_t& count,
                        int32_t& irregCount);

// The same rules applied to the whole content of a list file held in memory.
void ParseAdjectives(std::string_view content, TAdjectives& list, int32_t& count,
                     int32_t& irregCount);

} // namespace flexalia
