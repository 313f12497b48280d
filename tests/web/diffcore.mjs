// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly side of the differential check: the page's own core module and binding,
// loaded in node, asked what diffcore.cpp asks the native core, printed in the same form.
//     node diffcore.mjs SITE FILE...
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const [site, ...paths] = process.argv.slice(2);
const { loadCore, Fault } = await import(pathToFileURL(`${site}/core.js`));
const core = await loadCore({ wasmBinary: readFileSync(`${site}/flexalia-core.wasm`) });
const encoder = new TextEncoder();

const hex = (bytes) => 'x' + Buffer.from(bytes).toString('hex');
const output = () => core.bytes(core.m._fx_output());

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
  core.start(1);
  out.push(`list ${n + 1}`);
  const read = core.readList('adjectifs.txt', Fault.None, content);
  out.push(read.ok ? `read ${core.adjCount} ${core.irregCount}` : `fail ${hex(output())}`);
  for (let i = 0; i < core.adjCount; i++) {
    const forms = [0, 1, 2].map((ending) => hex(core.entryForm(i, ending)));
    out.push(`e ${hex(core.entryMS(i))} ${hex(core.entryCodes(i))} ${forms.join(' ')}`);
  }
  const typed = lines(readFileSync(`${path}.q`));
  for (let i = 0; i < core.adjCount; i++) {
    const [fs, mp] = [0, 1].map((ending) => core.entryForm(i, ending));
    for (const extra of typed) {
      // The lines as bytes: a word that is not UTF-8 stays as the core has it.
      const count = core.explainEntry(i, [true, true, true], [fs, Buffer.concat([mp, extra]), extra]).lines.length;
      for (let line = 0; line < count; line++) out.push(`x ${hex(core.bytes(core.m._fx_explanation_line(line)))}`);
      for (let section = 0; section < core.m._fx_explanation_section_count(); section++) {
        out.push(`s ${hex(core.bytes(core.m._fx_explanation_section_caption(section)))}`);
      }
    }
  }
  for (const text of lines(readFileSync(`${path}.q`))) {
    const result = core.setQuestions(text);
    out.push(result.ok ? `q ${core.questionsOption}` : `q! ${hex(output())}`);
  }
  const help = core.helpText(path, Fault.None, content);
  out.push(`help ${hex(encoder.encode(help.text))}`);
  for (let fault = Fault.NotFound; fault <= Fault.TooLarge; fault++) {
    out.push(`hf ${hex(encoder.encode(core.helpText(path, fault, '').text))}`);
    out.push(`lf ${hex(encoder.encode(core.readList(path, fault, '').message))}`);
  }
});
process.stdout.write(out.join('\n') + '\n');
