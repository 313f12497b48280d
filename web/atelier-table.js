// SPDX-License-Identifier: GPL-3.0-or-later
// The workshop's table of the list: one row an entry, with its word (editable), its codes, the
// forms to choose from (each code pair one choice, showing the three forms it gives), what the
// dictionary says of the word and what the check says of the entry. Rows are made once and
// then brought up to date in place, so that the focus and the caret stay where they are.

const $ = (id) => document.getElementById(id);
let rowCount = 0; // rows made, for their cells' ids

function cell(row, className) {
  const td = document.createElement('td');
  td.className = className;
  row.append(td);
  return td;
}

// The three forms of a pair, as the select and the sheets show them.
export function formsText(forms) {
  return [forms.fs, forms.mp, forms.fp].map((form) => form || '(vide)').join(', ');
}

// The table row of `entry`, told to `on` ({word, choose, remove}) when the teacher acts.
export function makeRow(entry, on) {
  const tr = document.createElement('tr');
  const number = cell(tr, 'number');
  const word = document.createElement('input');
  word.type = 'text';
  word.lang = 'fr';
  word.spellcheck = false;
  word.autocomplete = 'off';
  word.setAttribute('autocapitalize', 'off');
  word.addEventListener('change', () => on.word(entry, word.value));
  cell(tr, 'word').append(word);
  const codes = cell(tr, 'codes');
  const choice = document.createElement('select');
  choice.addEventListener('change', () => on.choose(entry, Number(choice.value)));
  cell(tr, 'forms').append(choice);
  const verdict = cell(tr, 'verdict');
  const check = cell(tr, 'check');
  // The forms' choice is told what the dictionary and the check say of the entry.
  rowCount += 1;
  verdict.id = `verdict${rowCount}`;
  check.id = `check${rowCount}`;
  choice.setAttribute('aria-describedby', `${verdict.id} ${check.id}`);
  const remove = document.createElement('button');
  remove.type = 'button';
  remove.textContent = '✕';
  remove.addEventListener('click', () => on.remove(entry));
  cell(tr, 'remove').append(remove);
  entry.view = { tr, number, word, codes, choice, verdict, check, remove };
  return tr;
}

// Brings the row of `entry` up to date: `choices` are the pairs offered, [{fem, plur, forms,
// label}], and `chosen` the index of the entry's own.
export function showRow(entry, choices, chosen, verdict, check) {
  const view = entry.view;
  if (view.word.value !== entry.word) view.word.value = entry.word;
  const name = entry.word || 'sans mot';
  view.number.textContent = String(entry.number);
  view.word.setAttribute('aria-label', `Mot, ligne ${entry.number}`);
  view.codes.textContent = `${entry.fem} ${entry.plur}`;
  view.choice.setAttribute('aria-label', `Formes de ${name}`);
  // The choices change with the word only; a long list is not remade at every change.
  if (view.shown !== choices || view.shownCount !== choices.length) {
    view.choice.replaceChildren(...choices.map((pair, i) => {
      const option = document.createElement('option');
      option.value = String(i);
      option.textContent = pair.label;
      return option;
    }));
    view.shown = choices;
    view.shownCount = choices.length;
  }
  view.choice.value = String(chosen);
  view.verdict.textContent = verdict.text;
  view.verdict.classList.toggle('warn', verdict.warn);
  view.check.textContent = check.text;
  view.check.classList.toggle('fault', check.fault);
  view.remove.setAttribute('aria-label', `Retirer ${name}`);
}

// A line that is no entry (a comment) keeps its place in the table, as it does in the file;
// a blank line has no row.
export function makeLineRow(line) {
  const tr = document.createElement('tr');
  tr.className = 'line';
  const td = document.createElement('td');
  td.colSpan = 7;
  td.textContent = line.text;
  tr.append(td);
  return tr;
}

export function showTotals(text) {
  $('totals').textContent = text;
}
