// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's workshop's judge: its own WebAssembly module (atelier-core.js and .wasm) and
// the French dictionary (dictionary/fr.aff and fr.dic, from Debian's hunspell-fr-comprehensive,
// MPL-2.0, its terms in dictionary/copyright), fetched beside this file and loaded once. The
// learner's page never imports this module.
//
//   import { loadJudge } from './judge.js';
//   const judge = await loadJudge();          // or loadJudge({ base: new URL('…/', location) })
//   judge.suggest('marron').kind === judge.SuggestionKind.Senses
//
// loadJudge(options) -> Promise<Judge>
//   options.base: the folder (a URL) where atelier-core.wasm and dictionary/ stand; by default
//     this module's own folder.
//   options.files: { wasm, aff, dic } as ArrayBuffers or Uint8Arrays, to load without fetching
//     (the tests under node pass the files they read).
//   Fetches the module and both dictionary files at once, then reads the dictionary (a few
//   hundred milliseconds, on the calling thread). Rejects with a JudgeLoadError whose message
//   says in French what could not be had (its `cause` is the browser's error).
//
// Judge: the methods and kinds that web/judge.cpp documents, called as judge.readList(text),
//   judge.forms(word, fem, plur), judge.entryLine(word, fem, plur), judge.candidates(word),
//   judge.suggest(word), judge.check(list), judge.format(list), judge.adjectives(), and the
//   property judge.limits; the kinds judge.LineKind, judge.SuggestionKind, judge.Repeat and
//   judge.FixKind. Every call is synchronous and returns a plain value; nothing to free.
