// SPDX-License-Identifier: GPL-3.0-or-later
// The decoding of a help file's bytes into the text the help window shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flexalia {

// Turns the bytes of a text file into the lines to show, taking the bytes as UTF-8 as they
// are: nothing is guessed, converted or stripped, so a byte-order mark stays and the first
// line then begins with U+FEFF.
//
// At each position the decoder copies the well-formed character (WellFormedAt, text/utf8.h)
// that starts there; where none starts, that one byte becomes "?" and decoding goes on with
// the next byte. So every byte that cannot begin a character gives its own "?": a Latin-1 "é"
// (0xE9) gives one "?", and a file in a single-byte encoding shows one "?" per accented letter.
//
// The one exception is the very end of the input: when its last bytes are the correct start
// of a character that lacks its remaining bytes (a file cut short), they are dropped.
//
// CR LF, LF alone and CR alone each end a line. A line end at the very end of the input does
// not open a further, empty line, and an empty input has no line at all.
//
// The lines hold no line-end byte and are valid UTF-8; together they are never longer than
// the input.
std::vector<std::string> DecodeLines(std::string_view bytes);

// The same decoding without the split: the text with its line ends kept as they stand.
std::string DecodeText(std::string_view bytes);

// The lines of DecodeLines as one text, each joined to the next by one LF: what a help window
// shows, built in one pass.
std::string DecodeShownText(std::string_view bytes);

} // namespace flexalia
