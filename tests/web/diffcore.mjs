// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly side of the differential check: the page's own core module and binding,
// loaded in node, asked what diffcore.cpp asks the native core, printed in the same form. The
// texts come as the page gets them, decoded; they are printed as UTF-8.
//     node diffcore.mjs SITE FILE...
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const [site, ...paths] = process.argv.slice(2);
const { loadCore } = await import(pathToFileURL(`${site}/core.js`));
const core = await loadCore({ wasmBinary: readFileSync(`${site}/flexalia-core.wasm`) });
const encoder = new TextEncoder();

const hex = (bytes) => 'x' + Buffer.from(bytes).toString('hex');
const text = (string) => hex(encoder.encode(string));

// The lines of the box's texts, as bytes, split as getline splits them.
function lines(bytes) {
  const result = [];
  let start = 0;
  for (let i = 0; i < bytes.length; i++) {
    if (bytes[i] === 10) {
      result.push(bytes.subarray(start, i));
      start = i + 1;
    }
  }
  if (start < bytes.length) result.push(bytes.subarray(start));
  return result;
}

const out = [];
paths.forEach((path, n) => {
  const content = readFileSync(path);
  const drill = new core.TDrill(1);
  out.push(`list ${n + 1}`);
  const read = drill.openList('adjectifs.txt', 'None', content, false);
  out.push(read.ok ? `read ${drill.adjCount} ${drill.irregCount}` : `fail ${text(read.text)}`);
  const entries = [];
  for (let i = 0; i < drill.adjCount; i++) {
    const entry = drill.entry(i);
    entries.push(entry);
    out.push(`e ${hex(entry.ms)} ${hex(entry.codes)} ${entry.forms.map(hex).join(' ')}`);
  }
  const typed = lines(readFileSync(`${path}.q`));
  entries.forEach(({ forms: [fs, mp] }, i) => {
    for (const extra of typed) {
      // The answers as bytes: a word that is not UTF-8 stays as the core has it.
      const shown = drill.explainEntry(i, [true, true, true], [fs, Buffer.concat([mp, extra]), extra]);
      for (const line of shown.lines) out.push(`x ${text(line.pieces.map((piece) => piece.text).join(''))}`);
      for (const section of shown.sections) out.push(`s ${text(section.caption)}`);
    }
  });
  for (const box of typed) {
    const result = drill.setQuestions(box);
    out.push(result.ok ? `q ${drill.questionsOption}` : `q! ${text(result.text)}`);
  }
  out.push(`help ${text(core.helpText(path, 'None', content).text)}`);
  for (const fault of ['NotFound', 'AccessDenied', 'Folder', 'NotRegular', 'TooLarge']) {
    out.push(`hf ${text(core.helpText(path, fault, '').text)}`);
    out.push(`lf ${text(drill.openList(path, fault, '', false).text)}`);
  }
  drill.delete();
});
process.stdout.write(out.join('\n') + '\n');
