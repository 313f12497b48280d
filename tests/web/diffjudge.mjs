// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly side of the judge's differential check: the workshop's own module and
// loader, under node, write what they make of every adjective of the dictionary and of each
// list named, for diffjudge.py to compare with what the native flexalia-list prints. It also
// checks that the structured values the workshop reads agree with those texts.
//     node diffjudge.mjs SITE OUT LIST...
// writes into OUT: enumerated.txt (every adjective and participle, as the judge enumerates
// them), adjectives.txt (those, and some words as a teacher may type them), adjectives.suggest,
// every.txt (a list of all those words, each with one code pair after another), and for
// every.txt and each LIST (list1, list2 ...) its .check, .format and .fixes.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [site, out, ...lists] = process.argv.slice(2);
const { loadJudge, JudgeLoadError } = await import(pathToFileURL(join(site, 'judge.js')));
const read = (name) => readFileSync(join(site, name));
const files = { wasm: read('atelier-core.wasm'), aff: read('fr.aff'), dic: read('fr.dic') };
const judge = await loadJudge({ files });
const { SuggestionKind, LineKind, Repeat, FixKind } = judge;

// What the structured values say must be what the texts say.
function checkSuggestion(s) {
  const kind = s.kind;
  const ready = kind === SuggestionKind.Fits || kind === SuggestionKind.Senses;
  assert.equal(kind === SuggestionKind.Fits, ready && s.pairs.length === 1, s.word);
  assert.equal(s.why === '', ready || kind === SuggestionKind.Empty, s.word);
  for (const pair of s.pairs) {
    assert.ok(s.text.includes(`${pair.line}  ${pair.forms.fs} | ${pair.forms.mp} | ${pair.forms.fp}\n`), s.word);
    assert.deepEqual(judge.forms(s.word, pair.fem, pair.plur), pair.forms);
  }
  if (ready) {
    const attested = judge.candidates(s.word).filter((c) => c.attested && c.sameAs < 0);
    assert.deepEqual(attested.map((c) => c.line), s.pairs.map((p) => p.line), s.word);
  } else if (s.why !== '') {
    assert.ok(s.text.includes(s.why), s.word);
  }
  for (const form of s.otherForms) assert.ok(s.text.includes(form), s.word);
}

function checkReport(report, content) {
  assert.ok(report.ok, report.message);
  assert.equal(report.text, report.lines.map((line) => line.text).join('') + report.summary);
  for (const line of report.lines) {
    assert.equal(line.fault, line.text.startsWith('!'), line.text);
    assert.equal(line.notes.length > 0, line.text.includes('  <- '), line.text);
    if (line.notes.length > 0) assert.ok(line.text.endsWith(`  <- ${line.notes.join(' ; ')}\n`), line.text);
    assert.equal(line.repeat === Repeat.OtherForms, line.otherLines.length > 0, line.text);
    assert.equal(line.repeat === Repeat.None, line.sameLines.length + line.otherLines.length === 0, line.text);
    assert.equal(line.kind === LineKind.TooShort, line.entry < 0, line.text);
  }
  const faults = ['noWord', 'emptyForm', 'misaligned', 'unattested'];
  const counted = (field) => report.lines.filter((line) => line[field]).length;
  assert.equal(counted('noWord') + counted('emptyForm'), report.counts.emptyForm);
  assert.equal(counted('misaligned'), report.counts.misaligned);
  assert.equal(counted('unattested'), report.counts.unattested);
  assert.equal(report.lines.filter((line) => line.kind === LineKind.TooShort).length, report.counts.tooShort);
  assert.equal(report.counts.sound, report.lines.every((line) => !line.fault));
  for (const line of report.lines) {
    if (faults.some((field) => line[field]) || line.repeat === Repeat.OtherForms) assert.ok(line.fault, line.text);
  }
  // The reader's lines give back the whole list, and its entries are the check's.
  const list = judge.readList(content);
  assert.ok(list.ok, list.message);
  // (but for a byte-order mark before the first line, which is no part of it).
  const bytes = Buffer.from(content);
  const bom = bytes.subarray(0, 3).equals(Buffer.from([0xef, 0xbb, 0xbf]));
  const given = Buffer.concat(list.lines.map((line) => Buffer.from(line.text + line.end)));
  if (bytes.toString('utf8').includes('\ufffd') === false && bytes.equals(Buffer.from(bytes.toString('utf8')))) {
    assert.deepEqual(given, bom ? bytes.subarray(3) : bytes);
  }
  assert.equal(list.entries.length, report.counts.entries);
  assert.equal(list.irregular, report.counts.irregular);
}

// Each list: the check's text, the list laid out (bytes), and what format says of its lines.
function writeList(path, name) {
  const content = readFileSync(path);
  const report = judge.check(content);
  checkReport(report, content);
  writeFileSync(join(out, `${name}.check`), report.text);
  const formatted = judge.format(content);
  assert.ok(formatted.bytes instanceof Uint8Array);
  assert.equal(formatted.unsettled, formatted.fixes.some((fix) => fix.kind === FixKind.Unreadable));
  writeFileSync(join(out, `${name}.format`), formatted.bytes);
  writeFileSync(join(out, `${name}.fixes`), formatted.fixes.map((fix) => `${fix.message}\n`).join(''));
}

// Every word the judge takes as an adjective: the adjectives, then the participles that agree.
const adjectives = judge.adjectives();
const participles = judge.participles();
assert.ok(adjectives.length > 10000, `only ${adjectives.length} adjectives`);
assert.ok(participles.length > 5000, `only ${participles.length} participles`);
assert.ok(participles.includes('abaissé') && !participles.includes('rusé'));
// Then words a teacher may type: capitals, apostrophes, blanks around, letters written in two
// characters or as a ligature, words too long for the column, other parts of speech, forms
// filed under another word, words unknown to the dictionary (no "#" first, which the tool
// reads as a comment line of its input).
const typed = ['Heureux', 'BCBG', 'vieil', 'nouvel', 'bon marché', 'aujourd’hui', "aujourd'hui",
  'prud’homal', "prud'homal", '  grand  ', 'grand\t', 'e\u0301tonnant', 'cœur', 'œcuménique',
  'ﬁn', 'anticonstitutionnelle', 'anticonstitutionnellement', 'courir', 'maligne', 'fraiche',
  'sèche', 'rusé', 'marrons', 'xyzzy', '1er', 'à', '-', 'chic', 'kaki', 'orange', 'tiers',
  'austral', 'coi', 'favori', 'andalou', 'exprès', 'franc', 'Québécois', 'ÉTONNANT'];
const words = [...adjectives, ...participles, ...typed];
writeFileSync(join(out, 'enumerated.txt'), [...adjectives, ...participles].map((word) => `${word}\n`).join(''));
writeFileSync(join(out, 'adjectives.txt'), words.map((word) => `${word}\n`).join(''));
// A word enumerated as an adjective is one the judge can head an entry with.
const heads = [SuggestionKind.Fits, SuggestionKind.Senses, SuggestionKind.NoPairFits, SuggestionKind.TooLong];
const enumerated = adjectives.length + participles.length;
let suggested = '';
words.forEach((word, i) => {
  const s = judge.suggest(word);
  checkSuggestion(s);
  if (i < enumerated) assert.ok(heads.includes(s.kind), `${word} is enumerated, yet no adjective`);
  suggested += s.text;
});
writeFileSync(join(out, 'adjectives.suggest'), suggested);

// Every adjective in one list, with each code pair in turn: attested entries, unattested ones,
// empty forms, a word too long for its column and words listed twice all occur.
const pairs = judge.candidates('grand');
const every = words.map((word, i) => `${judge.entryLine(word, pairs[i % pairs.length].fem, pairs[i % pairs.length].plur)}\n`).join('');
writeFileSync(join(out, 'every.txt'), every);
writeList(join(out, 'every.txt'), 'every');
lists.forEach((path, i) => writeList(path, `list${i + 1}`));

// A few answers the workshop relies on, by name.
assert.equal(judge.suggest('marron').kind, SuggestionKind.Senses);
assert.deepEqual(judge.suggest('marron').pairs.map((p) => p.fem + p.plur), ['R-', 'I-']);
assert.ok(judge.suggest('malin').otherForms.includes('maligne'));
assert.ok(judge.suggest('frais').otherForms.includes('fraiche'));
assert.equal(judge.suggest('bref').kind, SuggestionKind.NoPairFits);
assert.equal(judge.suggest('bref').dictionaryForms.fs, 'brève');
assert.equal(judge.suggest('bon marché').kind, SuggestionKind.Unknown);
assert.equal(judge.suggest('vieil').kind, SuggestionKind.FiledElsewhere);
assert.deepEqual(judge.suggest('vieil').lemmas, ['vieux']);
assert.equal(judge.suggest('  ').kind, SuggestionKind.Empty);
// Bytes that are not UTF-8 come out as U+FFFD, however short the text.
assert.deepEqual(judge.readList(new Uint8Array([0xc3, 0x28, 0x0a, 0x61])).lines.map((line) => line.text), ['\ufffd(', 'a']);
const refused = judge.readList(new Uint8Array(judge.limits.listSize + 1));
assert.deepEqual([refused.ok, refused.lines, refused.entries], [false, [], []]);
assert.match(refused.message, /larger than/);
assert.equal(judge.check(new Uint8Array(judge.limits.listSize + 1)).ok, false);
// Files that are no dictionary are refused, in French, and leave no judge.
await assert.rejects(loadJudge({ files: { ...files, aff: new Uint8Array(8), dic: files.aff } }),
  (error) => error instanceof JudgeLoadError && error.message.startsWith('Le dictionnaire n’a pas pu être lu'));
console.log(`${adjectives.length} adjectives, ${participles.length} participles and ${typed.length} typed words suggested, ${lists.length + 1} lists checked and laid out`);
