// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionary judge as the teacher's workshop calls it, in a WebAssembly module of its own
// (atelier-core.js and .wasm; the learner's page never loads it): the list tool's reader,
// inflection, suggest, check and format, on the same French dictionary, with the tool's French
// messages. web/judge.js loads it with the dictionary; the page calls the Judge it gives.
//
// Every result is a whole value: plain JavaScript objects and arrays, nothing to delete. Texts
// cross as JavaScript strings (UTF-8 inside). A list may also be passed as a Uint8Array of its
// bytes, which are then read exactly as the tool reads a file. The kinds are Embind enums,
// compared by identity (`s.kind === judge.SuggestionKind.Senses`); their names are those below.
//
// The JavaScript API (what judge.js's Judge exposes, method for method):
//
//   judge.limits -> { listSize, wordColumns, femColumn, plurColumn, codes }
//       The reader's limits: a list larger than listSize bytes is refused; the word fills
//       wordColumns (20) characters, the codes stand in femColumn (21) and plurColumn (23).
//       codes: [{ code, feminine, plural }] every code the rules know ('-', 'E', 'R', 'r',
//       'I', 'N'), with whether it is a feminine and a plural code.
//
//   judge.readList(list) -> { ok, message, entries, irregular, lines }
//       The list (string or Uint8Array) read as the program reads adjectifs.txt. ok false:
//       message says why (a list over the limit), and lines is empty. lines: every line in
//       order, comments and blank lines kept:
//         { number, kind: LineKind.Entry|Empty|Comment|TooShort, text, end, entry }
//       number from 1 as an editor counts; text without its end; end '\n', '\r\n', '\r', ''
//       for a last line without one, or for the line a Ctrl-Z ends, the Ctrl-Z and all after;
//       entry: the entry's index for an Entry line, -1 otherwise. The texts and ends of all
//       lines, in order, give back the whole list. entries: [{ word, fem, plur, forms,
//       irregular, line }] with forms { fs, mp, fp } as the program asks them; fem and plur are
//       each the code as one character (a byte that is part of a letter is U+FFFD). irregular:
//       the count of irregular entries.
//
//   judge.forms(word, fem, plur) -> { fs, mp, fp }
//       The three forms that the word with that code pair gives (empty where it gives none).
//
//   judge.entryLine(word, fem, plur) -> string
//       The entry line laid out: the word filled to its 20 characters, the codes in columns 21
//       and 23, no line end.
//
//   judge.candidates(word) -> [{ fem, plur, forms, line, complete, attested, sameAs }]
//       Every code pair the rules tell apart, simplest first, as suggest tries them: its
//       forms, its laid-out line, complete (no form empty), attested (the dictionary attests
//       all four forms), sameAs (the index of a simpler pair giving the same forms, or -1).
//
//   judge.suggest(word) -> Suggestion
//       What `flexalia-list suggest WORD` finds:
//         { kind, word, pairs, dictionaryForms, reasons, lemmas, otherForms,
//           otherFormsGivenByAPair, why, text }
//       kind: SuggestionKind.
//         Fits           one pair fits (pairs[0])
//         Senses         several pairs fit with other forms, one a sense (marron): pairs
//         NoPairFits     none fits (bref): dictionaryForms { fs, mp, fp } (each form's spellings
//                        joined by "/"), reasons (why, one text each)
//         NotAnAdjective the dictionary knows it, not as an adjective
//         SmallLetters   the dictionary has it only in small letters (Heureux)
//         FiledElsewhere an adjective filed under other words (vieil): lemmas
//         Unknown        the dictionary does not know it (bon marché)
//         TooLong        longer than the word column
//         Empty          nothing but blanks
//       word: the word trimmed. pairs: [{ fem, plur, forms, line }]. otherForms: with Fits and
//       Senses, the spellings the dictionary also has that no fitting pair gives (maligne,
//       fraiche), and otherFormsGivenByAPair whether some other pair gives one. why: the
//       tool's one-line reason for every kind but Fits, Senses and Empty. text: exactly the
//       lines `flexalia-list suggest` prints for the word (entry and comment lines a list may
//       hold).
//
//   judge.check(list) -> { ok, message, lines, counts, summary, text }
//       What `flexalia-list check` finds in the list (string or Uint8Array). ok false: message
//       says why the list was not read. lines, in the list's order, one for every entry and
//       for every line the program skips (TooShort); comments and blank lines are not among
//       them:
//         { number, kind: LineKind.Entry|TooShort, entry, fault, word, fem, plur, forms,
//           noWord, emptyForm, misaligned, laidOut, unattested, repeat, sameLines,
//           otherLines, notes, text }
//       fault: the line is marked "!" (anything but a word repeated with the same forms).
//       noWord, emptyForm: no learner can answer it. misaligned: the codes stand out of their
//       columns, and laidOut is the line as format lays it out ('' where no layout can be
//       told). unattested: the dictionary does not attest the forms (notes say what it has).
//       repeat: Repeat.None, Repeat.SameForms (a remark) or Repeat.OtherForms (a fault), with
//       sameLines and otherLines the line numbers of the word's other entries. notes: the
//       tool's remarks on the line, one text each; text: the line as the tool prints it.
//       counts: { entries, irregular, emptyForm, tooShort, misaligned, unattested, doubled,
//       repeated, sound }; summary: the tool's closing line; text: all the tool prints (the
//       lines and the summary).
//
//   judge.format(list) -> { bytes, text, fixes, unsettled }
//       The list laid out exactly as `flexalia-list format` lays it out: bytes (a Uint8Array,
//       UTF-8 without a byte-order mark, to save as adjectifs.txt) and the same as text.
//       fixes: [{ number, kind: FixKind.Rewritten|Unreadable, line, why, message }] each line
//       laid out (line) or left as it is (why), with message the tool's line about it.
//       unsettled: some line could not be laid out.
//
//   judge.adjectives() -> [string]
//       Every masculine singular adjective of the dictionary's word list, in its order.
//
// All texts (notes, reasons, why, text, summary, messages) are the tool's, in French, from its
// catalogue src/tools/po/fr.po compiled into this module; the reader's messages for a list it
// refuses are the program's own, as the learner's page shows them.
