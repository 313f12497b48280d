// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's list workshop: a list opened, pasted or begun empty, shown as a table whose
// codes the teacher sets by choosing forms, checked as `flexalia-list check` checks it, tried
// at once in the learner's page, saved as `flexalia-list format` lays it out, shared by link,
// published as a class folder, printed. Every rule, layout and verdict is the judge's
// (judge.js, the list tool's own code in WebAssembly with the French dictionary); this module
// keeps the list's lines in order and copies what the judge says into the page.
import { loadJudge } from './judge.js';
import { asUtf8, asText, pastedWords, isTableFile } from './atelier-open.js';
import { makeRow, showRow, makeLineRow, showTotals, formsText } from './atelier-table.js';
import { fillSheets } from './atelier-print.js';
import {
  LIST_NAME, ZIP_FOLDER, download, canWriteBack, chooseWritableFile, writeBack, listLink,
  folderFile, classFolderZip,
} from './atelier-publish.js';

const $ = (id) => document.getElementById(id);
const TEXT_TYPE = 'text/plain;charset=utf-8';
// Beyond this length some mail and messaging programs cut a link.
const LONG_LINK = 2000;

let judge = null;
// Every line of the list in order. An entry line is {entry: true, word, fem, plur, text, end,
// suggestion, choices, chosen}: text is the line as it was opened, until the teacher changes
// the entry (then null: the judge lays it out); chosen, the teacher picked its forms. Any other
// line (a comment, a blank line) is {entry: false, text, end}, kept as it stands.
let lines = [];
let lineEnd = '\n'; // for the lines the workshop adds: that of the opened list
let handle = null; // the file the list came from, where the browser lets the page write it
let changed = false;

// The tool's remarks, made sentences of the page.
function sentence(text) {
  return text ? `${text[0].toUpperCase()}${text.slice(1)}${/[.!?]$/.test(text) ? '' : '.'}` : '';
}

function say(id, text) {
  $(id).textContent = text;
}

// ---- Entries and what the judge says of them.

// The choices of forms for a word: each code pair that gives three forms of its own, simplest
// first, marked when the dictionary attests them.
function choicesFor(word) {
  return judge.candidates(word)
    .filter((pair) => pair.sameAs < 0 && pair.complete)
    .map((pair) => ({ ...pair, label: formsText(pair.forms) + (pair.attested ? ' ✓' : '') }));
}

// An entry for a word typed or pasted: the codes of the pair the dictionary suggests (the
// first of the senses), or both regular until the teacher chooses.
function wordEntry(typed, end = lineEnd) {
  const suggestion = judge.suggest(typed);
  const pair = suggestion.pairs[0];
  return {
    entry: true, word: suggestion.word, fem: pair ? pair.fem : '-', plur: pair ? pair.plur : '-',
    text: null, end, suggestion, choices: choicesFor(suggestion.word), chosen: false,
  };
}

function sameForms(a, b) {
  return a.fs === b.fs && a.mp === b.mp && a.fp === b.fp;
}

// The choice that gives the entry's forms; an entry whose codes give forms no pair of the
// rules gives (a code the rules do not know) gets a choice of its own.
function chosenIndex(entry) {
  const forms = judge.forms(entry.word, entry.fem, entry.plur);
  let index = entry.choices.findIndex((pair) => sameForms(pair.forms, forms));
  if (index < 0) {
    entry.choices.unshift({ fem: entry.fem, plur: entry.plur, forms, label: `${formsText(forms)} (codes ${entry.fem} ${entry.plur})` });
    index = 0;
  }
  return index;
}

// What the dictionary says of the entry's word, and whether the teacher should look at it.
function verdictOf(entry) {
  const s = entry.suggestion;
  const K = judge.SuggestionKind;
  const also = s.otherForms.length ? ` Il a aussi : ${s.otherForms.join(', ')}.` : '';
  const forms = judge.forms(entry.word, entry.fem, entry.plur);
  if (s.kind === K.Fits) {
    // Spellings that some pair gives are the teacher's to choose; the others only said.
    const choose = also !== '' && s.otherFormsGivenByAPair && !entry.chosen;
    if (sameForms(s.pairs[0].forms, forms)) return { text: `Attesté par le dictionnaire.${also}${choose ? ' Choisissez les formes.' : ''}`, warn: choose };
    return { text: `Le dictionnaire donne : ${formsText(s.pairs[0].forms)}.${also}`, warn: !entry.chosen };
  }
  if (s.kind === K.Senses) {
    const senses = s.pairs.map((pair) => formsText(pair.forms)).join(' ou ');
    if (entry.chosen) return { text: `Sens choisi parmi : ${senses}.${also}`, warn: false };
    return { text: `Plusieurs sens : ${senses}. Choisissez les formes.${also}`, warn: true };
  }
  if (s.kind === K.Empty) return { text: 'Pas de mot.', warn: true };
  if (entry.chosen) return { text: `Gardé tel quel : ${s.why}.`, warn: false };
  return { text: `${sentence(s.why)} Choisissez les formes.`, warn: true };
}

function checkOf(line) {
  // A word that begins with "#" makes its line a comment.
  if (!line) return { text: 'Le programme saute cette ligne : elle commence par « # ».', fault: true };
  if (line.notes.length) return { text: line.notes.map(sentence).join(' '), fault: line.fault };
  return { text: line.fault ? line.text : 'Bon.', fault: line.fault };
}

// ---- The list as text, as the judge reads it.

function lineText(line) {
  if (!line.entry || line.text !== null) return line.text;
  return judge.entryLine(line.word, line.fem, line.plur);
}

function listText() {
  return lines.map((line) => lineText(line) + line.end).join('');
}

function listBytes() {
  return judge.format(listText()).bytes;
}

function entries() {
  return lines.filter((line) => line.entry);
}

// The whole table brought up to date with the check of the list as it now stands.
function refresh() {
  const check = judge.check(listText());
  const byNumber = new Map(check.lines.map((line) => [line.number, line]));
  let toLook = 0;
  lines.forEach((line, i) => {
    line.number = i + 1;
    if (!line.entry) return;
    const verdict = verdictOf(line);
    if (verdict.warn) toLook++;
    showRow(line, line.choices, chosenIndex(line), verdict, checkOf(byNumber.get(i + 1)));
  });
  showTotals(check.summary.trim() + (toLook ? ` ; ${toLook} mot${toLook === 1 ? '' : 's'} à regarder dans la colonne Dictionnaire` : ''));
  const none = check.counts.entries === 0;
  for (const id of ['btTry', 'btSave', 'btDownload', 'btPrint', 'btLink', 'btZip']) $(id).disabled = none;
}

function touched() {
  changed = true;
  say('saveNote', '');
  say('linkNote', '');
  $('edLink').value = '';
  $('btCopyLink').disabled = true;
}

const rowEvents = {
  word(entry, typed) {
    Object.assign(entry, wordEntry(typed, entry.end), { view: entry.view });
    touched();
    refresh();
  },
  choose(entry, index) {
    const pair = entry.choices[index];
    Object.assign(entry, { fem: pair.fem, plur: pair.plur, text: null, chosen: true });
    touched();
    refresh();
  },
  remove(entry) {
    const at = lines.indexOf(entry);
    const rows = entries();
    const next = rows[rows.indexOf(entry) + 1] ?? rows[rows.indexOf(entry) - 1];
    // The last line keeps the list's own ending, with or without a line end.
    if (at === lines.length - 1 && at > 0) lines[at - 1].end = entry.end;
    lines.splice(at, 1);
    entry.view.tr.remove();
    touched();
    refresh();
    (next ? next.view.word : $('btAddRow')).focus();
  },
};

function rowOf(line) {
  if (line.entry) return makeRow(line, rowEvents);
  return line.text === '' ? null : makeLineRow(line);
}

// The list replaced by `newLines`, as unchanged.
function showList(newLines, name) {
  lines = newLines;
  $('rows').replaceChildren(...lines.map(rowOf).filter((row) => row));
  say('listName', name ? `(${name})` : '');
  touched();
  changed = false;
  refresh();
}

// Lines added at the end of the list.
function addLines(added) {
  if (!added.length) return;
  const last = lines[lines.length - 1];
  if (last && last.end === '') last.end = lineEnd;
  lines.push(...added);
  $('rows').append(...added.map(rowOf).filter((row) => row));
  touched();
  refresh();
}

// ---- Opening.

// Asks before a list with unsaved changes is replaced.
async function mayReplace() {
  if (!changed || !entries().length) return true;
  const dialog = $('dReplace');
  const returnTo = document.activeElement;
  const answer = await new Promise((resolve) => {
    const done = (value) => () => resolve(value);
    $('dReplaceOk').onclick = done(true);
    $('dReplaceCancel').onclick = done(false);
    dialog.oncancel = (event) => {
      event.preventDefault();
      resolve(false);
    };
    dialog.showModal();
    $('dReplaceCancel').focus();
  });
  dialog.close();
  returnTo?.focus();
  return answer;
}

// The lines of a list file's bytes, laid out by the judge as format lays them out; the lines
// without codes that a plain list of words has become entries with the codes suggested.
function openListBytes(content, name) {
  const notes = [];
  const { bytes, converted } = asUtf8(content);
  if (converted) notes.push(`Ce fichier n’était pas en UTF-8 : il a été lu en ${converted} et sera enregistré en UTF-8.`);
  const formatted = judge.format(bytes);
  const read = judge.readList(formatted.bytes);
  if (!read.ok) {
    say('openNote', `${name} : ${read.message}`);
    return;
  }
  const ends = read.lines.find((line) => line.end === '\n' || line.end === '\r\n' || line.end === '\r');
  lineEnd = ends ? ends.end : '\n';
  const K = judge.LineKind;
  let worded = 0;
  const opened = read.lines.map((line) => {
    if (line.kind === K.Entry) {
      const entry = read.entries[line.entry];
      return {
        entry: true, word: entry.word, fem: entry.fem, plur: entry.plur, text: line.text, end: line.end,
        suggestion: judge.suggest(entry.word), choices: choicesFor(entry.word), chosen: true,
      };
    }
    if (line.kind === K.TooShort) {
      // A line of a list of words, or a table's row: its word is its first cell.
      const [item] = pastedWords(line.text);
      worded++;
      return wordEntry(item && 'word' in item ? item.word : line.text, line.end);
    }
    return { entry: false, text: line.text, end: line.end };
  });
  // What format said of each line it laid out, in the tool's words.
  notes.push(...formatted.fixes.map((fix) => `${fix.message}.`));
  if (worded) notes.push(`${worded} ligne${worded === 1 ? '' : 's'} sans codes : le dictionnaire propose les formes.`);
  showList(opened, name);
  if (worded) changed = true;
  say('openNote', notes.join(' ') || `${name} ouvert.`);
}

function openTable(content, name) {
  const { text, converted } = asText(content);
  lineEnd = '\n';
  showList(pastedWords(text).map(pastedLine), name);
  changed = true;
  say('openNote', converted ? `Ce fichier n’était pas en UTF-8 : il a été lu en ${converted}.` : `${name} ouvert.`);
}

function pastedLine(item) {
  return 'word' in item ? wordEntry(item.word) : { entry: false, text: item.comment, end: lineEnd };
}

async function openFile(file, fileHandle = null) {
  if (!(await mayReplace())) return;
  if (file.size > judge.limits.listSize) {
    say('openNote', `${file.name} : plus de ${judge.limits.listSize / 2 ** 20} Mio, ce n’est pas une liste d’adjectifs.`);
    return;
  }
  let content;
  try {
    content = await file.arrayBuffer();
  } catch (error) {
    say('openNote', `${file.name} : ${error.message || error}`);
    return;
  }
  // A table is never written over with a list: its other columns would be lost.
  const table = isTableFile(file.name);
  handle = table ? null : fileHandle;
  $('btSave').hidden = !handle;
  if (table) openTable(content, file.name);
  else openListBytes(content, file.name);
}

async function openClassList() {
  if (!(await mayReplace())) return;
  const file = await folderFile(LIST_NAME);
  if (!file.ok) {
    const why = typeof file.status === 'number' ? `HTTP ${file.status}` : file.status;
    say('openNote', file.status === 404 ? `Ce dossier n’a pas de liste ${LIST_NAME}.` : `${LIST_NAME} : ${why}`);
    return;
  }
  handle = null;
  $('btSave').hidden = true;
  openListBytes(file.content, LIST_NAME);
}

async function chooseFile() {
  if (!canWriteBack()) {
    $('fileChooser').click();
    return;
  }
  let fileHandle;
  try {
    fileHandle = await chooseWritableFile();
  } catch (error) {
    if (error.name !== 'AbortError') say('openNote', String(error.message || error));
    return;
  }
  await openFile(await fileHandle.getFile(), fileHandle);
}

async function newEmptyList() {
  if (!(await mayReplace())) return;
  handle = null;
  $('btSave').hidden = true;
  lineEnd = '\n';
  showList([], '');
  say('openNote', 'Nouvelle liste vide.');
  $('edPaste').focus();
}

function addPastedWords() {
  const added = pastedWords($('edPaste').value).map(pastedLine);
  addLines(added);
  const count = added.filter((line) => line.entry).length;
  say('openNote', `${count} mot${count === 1 ? '' : 's'} ajouté${count === 1 ? '' : 's'}.`);
  $('edPaste').value = '';
}

function addRow() {
  const entry = wordEntry('');
  addLines([entry]);
  entry.view.word.focus();
}

// ---- Going out.

async function save() {
  const bytes = listBytes();
  try {
    await writeBack(handle, bytes);
  } catch (error) {
    say('saveNote', `Le fichier n’a pas pu être écrit : ${error.message || error}. Téléchargez la liste à la place.`);
    return;
  }
  changed = false;
  say('saveNote', `Enregistré dans ${handle.name}.`);
}

function downloadList() {
  download(listBytes(), LIST_NAME, TEXT_TYPE);
  changed = false;
  say('saveNote', `${LIST_NAME} téléchargé : mettez-le dans le dossier de la classe à la place de l’ancien.`);
}

async function makeLink() {
  const link = await listLink(listBytes());
  $('edLink').value = link;
  $('btCopyLink').disabled = false;
  say('linkNote', `Le lien a ${link.length.toLocaleString('fr')} caractères. La liste y est tout entière : elle n’est envoyée à aucun serveur.`
    + (link.length > LONG_LINK ? ' Certaines messageries coupent les liens aussi longs : pour une longue liste, publiez plutôt le dossier.' : ''));
  return link;
}

async function copyLink() {
  const field = $('edLink');
  try {
    await navigator.clipboard.writeText(field.value);
    say('linkNote', 'Lien copié.');
  } catch {
    field.focus();
    field.select();
    say('linkNote', 'Le lien est sélectionné : copiez-le avec Ctrl+C.');
  }
}

async function tryList() {
  window.open(await listLink(listBytes()), '_blank', 'noopener');
}

async function publish() {
  say('zipNote', 'Préparation du dossier…');
  let made;
  try {
    made = await classFolderZip(listBytes());
  } catch (error) {
    say('zipNote', `Le dossier n’a pas pu être fait : ${error.message || error}`);
    return;
  }
  download(made.zip, `${ZIP_FOLDER}.zip`, 'application/zip');
  say('zipNote', `${ZIP_FOLDER}.zip téléchargé : son dossier « ${ZIP_FOLDER} » se dépose tel quel sur un hébergement de pages statiques ; `
    + `les élèves ouvrent son index.html.` + (made.missing.length ? ` Il n’a pas ${made.missing.join(' ni ')} : ce dossier-ci ne ${made.missing.length === 1 ? 'l’a' : 'les a'} pas.` : ''));
}

// The sheets of the list as it stands, whenever the browser prints the page (the button or
// the browser's own command).
function fillPrintedSheets() {
  if (judge) fillSheets(entries().map((entry) => ({ word: entry.word, forms: judge.forms(entry.word, entry.fem, entry.plur) })));
}

// ---- Start-up.

// A command, its failure said in the status line rather than lost.
function command(run) {
  return async (...args) => {
    try {
      await run(...args);
    } catch (error) {
      say('status', `Erreur : ${error.message || error}`);
    }
  };
}

function bind() {
  const on = (id, run) => $(id).addEventListener('click', command(run));
  on('btClassList', openClassList);
  on('btOpenFile', chooseFile);
  on('btEmpty', newEmptyList);
  on('btAddWords', addPastedWords);
  on('btAddRow', addRow);
  on('btTry', tryList);
  on('btSave', save);
  on('btDownload', downloadList);
  on('btPrint', () => window.print());
  window.addEventListener('beforeprint', fillPrintedSheets);
  on('btLink', makeLink);
  on('btCopyLink', copyLink);
  on('btZip', publish);
  $('fileChooser').addEventListener('change', command(async (event) => {
    const [file] = event.target.files;
    event.target.value = '';
    if (file) await openFile(file);
  }));
  document.addEventListener('dragover', (event) => {
    if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
  });
  document.addEventListener('drop', command(async (event) => {
    const file = event.dataTransfer?.files[0];
    if (!file || !judge) return;
    event.preventDefault();
    await openFile(file);
  }));
  window.addEventListener('beforeunload', (event) => {
    if (changed && entries().length) event.preventDefault();
  });
}

async function start() {
  bind();
  try {
    judge = await loadJudge();
  } catch (error) {
    say('status', error.message);
    return;
  }
  for (const id of ['btClassList', 'btOpenFile', 'btEmpty', 'btAddWords', 'btAddRow']) $(id).disabled = false;
  showList([], '');
  say('status', 'Prêt.');
  performance.mark('atelier-ready');
}

start();
