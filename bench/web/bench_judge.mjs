// SPDX-License-Identifier: GPL-3.0-or-later
// The workshop's judge in WebAssembly under node: the times that bench_judge.py prints beside
// the native ones, as one line of JSON.
//     node bench_judge.mjs SITE LIST
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [site, listPath] = process.argv.slice(2);
const { loadJudge } = await import(pathToFileURL(join(site, 'judge.js')));
const read = (name) => readFileSync(join(site, name));
const files = { wasm: read('atelier-core.wasm'), aff: read('fr.aff'), dic: read('fr.dic') };
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const time = (work) => {
  const start = performance.now();
  work();
  return performance.now() - start;
};

// The module compiled and the dictionary read, as the workshop opens.
const loads = [];
let judge;
for (let i = 0; i < 3; i++) {
  const start = performance.now();
  judge = await loadJudge({ files });
  loads.push(performance.now() - start);
}

const words = judge.adjectives();
const suggestRuns = [0, 1, 2].map(() => time(() => words.forEach((word) => judge.suggest(word))));
// The slowest word, from a pass of its own.
let slowest = { word: '', ms: 0 };
for (const word of words) {
  const ms = time(() => judge.suggest(word));
  if (ms > slowest.ms) slowest = { word, ms };
}
const list = readFileSync(listPath);
const entries = judge.readList(list).entries.length;
const checks = Array.from({ length: 21 }, () => time(() => judge.check(list)));
const formats = Array.from({ length: 21 }, () => time(() => judge.format(list)));
console.log(JSON.stringify({
  loadMs: median(loads),
  words: words.length,
  suggestMsPerWord: median(suggestRuns) / words.length,
  slowest,
  entries,
  checkMs: median(checks),
  formatMs: median(formats),
}));
