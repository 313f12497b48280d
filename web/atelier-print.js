// SPDX-License-Identifier: GPL-3.0-or-later
// The printed sheets of a list: a worksheet (each word with three blank columns to fill) and
// its answer key, laid out for A4 by the print style sheet and printed by the browser.

function fill(table, rows) {
  table.tBodies[0].replaceChildren(...rows.map((cells) => {
    const tr = document.createElement('tr');
    for (const text of cells) {
      const td = document.createElement('td');
      td.textContent = text;
      tr.append(td);
    }
    return tr;
  }));
}

// `entries`: [{word, forms: {fs, mp, fp}}] in the list's order.
export function fillSheets(entries) {
  fill(document.getElementById('worksheet'), entries.map((e) => [e.word, '', '', '']));
  fill(document.getElementById('answerkey'), entries.map((e) => [e.word, e.forms.fs, e.forms.mp, e.forms.fp]));
}
