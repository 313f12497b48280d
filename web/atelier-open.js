// SPDX-License-Identifier: GPL-3.0-or-later
// What a teacher brings to the workshop: a file's bytes, taken as UTF-8 unless they cannot be
// UTF-8, when they are Windows-1252 (what a spreadsheet or Notepad on Windows writes), which the
// browser's own decoder converts; and words pasted from a spreadsheet or a document.

const strictUtf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
const windows1252 = new TextDecoder('windows-1252');
const encoder = new TextEncoder();

// {bytes, converted}: the content as UTF-8 (a byte-order mark left in place, for the reader),
// and the encoding it was converted from, if any: Windows-1252, or UTF-16 with its byte-order
// mark (a spreadsheet's "Unicode text").
export function asUtf8(content) {
  const bytes = new Uint8Array(content);
  const utf16 = bytes[0] === 0xff && bytes[1] === 0xfe ? 'utf-16le' : bytes[0] === 0xfe && bytes[1] === 0xff ? 'utf-16be' : null;
  if (utf16) return { bytes: encoder.encode(new TextDecoder(utf16).decode(bytes)), converted: 'UTF-16' };
  try {
    strictUtf8.decode(bytes);
    return { bytes, converted: null };
  } catch {
    return { bytes: encoder.encode(windows1252.decode(bytes)), converted: 'Windows-1252' };
  }
}

// The text of a file's bytes, as asUtf8 takes them.
export function asText(content) {
  const { bytes, converted } = asUtf8(content);
  return { text: new TextDecoder('utf-8').decode(bytes), converted };
}

// A spreadsheet's export or copy is a table: its rows are separated by tabs (a copy), or by
// semicolons or commas (a CSV file, semicolons where the comma is the decimal sign). One
// separator serves the whole text, the first of these that it holds.
const SEPARATORS = ['\t', ';', ','];

// The first cell of a row; a cell in double quotes may hold the separator, and "" stands for
// one quote.
function firstCell(row, separator) {
  if (!row.startsWith('"')) {
    const end = separator ? row.indexOf(separator) : -1;
    return end < 0 ? row : row.slice(0, end);
  }
  let cell = '';
  for (let i = 1; i < row.length; i++) {
    if (row[i] !== '"') cell += row[i];
    else if (row[i + 1] === '"') cell += row[i++];
    else break;
  }
  return cell;
}

// The words of a pasted text, in order: one a line, or the first cell of each row. Blank
// lines and empty cells give none; a line that begins with "#" is kept as a comment.
// [{word}|{comment}]
export function pastedWords(text) {
  const lines = text.replace(/^\uFEFF/, '').split(/\r\n|\n|\r/);
  const separator = SEPARATORS.find((s) => lines.some((line) => line.includes(s)));
  const words = [];
  for (const line of lines) {
    if (line.startsWith('#')) {
      words.push({ comment: line });
      continue;
    }
    const word = firstCell(line, separator).trim();
    if (word) words.push({ word });
  }
  return words;
}

// A file chosen or dropped that is a table rather than a list.
export function isTableFile(name) {
  return /\.(csv|tsv)$/i.test(name);
}
