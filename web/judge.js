// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's workshop's judge: its own WebAssembly module (atelier-core.js and .wasm) and
// the French dictionary (fr.aff and fr.dic, from Debian's hunspell-fr-comprehensive, MPL-2.0,
// its terms in fr-copyright.txt), fetched beside this file and loaded once. The
// learner's page never imports this module.
//
//   import { loadJudge } from './judge.js';
//   const judge = await loadJudge();          // or loadJudge({ base: new URL('…/', location) })
//   judge.suggest('marron').kind === judge.SuggestionKind.Senses
//
// loadJudge(options) -> Promise<Judge>
//   options.base: the folder (a URL) where atelier-core.wasm, fr.aff and fr.dic stand; by default
//     this module's own folder.
//   options.files: { wasm, aff, dic } as ArrayBuffers or Uint8Arrays, to load without fetching
//     (the tests under node pass the files they read).
//   Fetches the module and both dictionary files at once, then reads the dictionary (a few
//   hundred milliseconds, on the calling thread). Rejects with a JudgeLoadError whose message
//   says in French what could not be had (its `cause` is the browser's error).
//
// Judge: the methods and kinds that web/judge.cpp documents, called as judge.readList(text),
//   judge.forms(word, fem, plur), judge.entryLine(word, fem, plur), judge.candidates(word),
//   judge.suggest(word), judge.check(list), judge.format(list), judge.adjectives(),
//   judge.participles(), and the property judge.limits; the kinds judge.LineKind, judge.SuggestionKind, judge.Repeat and
//   judge.FixKind. Every call is synchronous and returns a plain value; nothing to free.
import createAtelierCore from './atelier-core.js';

// Why the judge could not be had, in French, with the browser's own error as its cause.
export class JudgeLoadError extends Error {
  constructor(message, cause) {
    super(message, cause === undefined ? undefined : { cause });
    this.name = 'JudgeLoadError';
  }
}

async function fetchBytes(url, what) {
  let response;
  try {
    response = await fetch(url);
  } catch (error) {
    throw new JudgeLoadError(`${what} n’a pas pu être chargé (${url.pathname}) : ${error.message}`, error);
  }
  if (!response.ok) {
    throw new JudgeLoadError(`${what} n’a pas pu être chargé (${url.pathname}) : le serveur répond ${response.status}`);
  }
  return new Uint8Array(await response.arrayBuffer());
}

export class Judge {
  constructor(module) {
    this.m = module;
    this.LineKind = module.LineKind;
    this.SuggestionKind = module.SuggestionKind;
    this.Repeat = module.Repeat;
    this.FixKind = module.FixKind;
    this.limits = module.limits();
  }

  readList(list) { return this.m.readList(list); }
  forms(word, fem, plur) { return this.m.forms(word, fem, plur); }
  entryLine(word, fem, plur) { return this.m.entryLine(word, fem, plur); }
  candidates(word) { return this.m.candidates(word); }
  suggest(word) { return this.m.suggest(word); }
  check(list) { return this.m.check(list); }
  format(list) { return this.m.format(list); }
  adjectives() { return this.m.adjectives(); }
  participles() { return this.m.participles(); }
}

export async function loadJudge(options = {}) {
  const base = options.base ?? new URL('.', import.meta.url);
  const files = options.files ?? {};
  const [wasm, aff, dic] = await Promise.all([
    files.wasm ?? fetchBytes(new URL('atelier-core.wasm', base), 'Le module du juge'),
    files.aff ?? fetchBytes(new URL('fr.aff', base), 'Le dictionnaire'),
    files.dic ?? fetchBytes(new URL('fr.dic', base), 'Le dictionnaire'),
  ]);
  let module;
  try {
    module = await createAtelierCore({ wasmBinary: wasm });
  } catch (error) {
    throw new JudgeLoadError(`Le module du juge n’a pas pu être lancé : ${error.message ?? error}`, error);
  }
  try {
    module.load(new Uint8Array(aff), new Uint8Array(dic));
  } catch (error) {
    throw new JudgeLoadError(`Le dictionnaire n’a pas pu être lu : ${error.message}`, error);
  }
  return new Judge(module);
}
