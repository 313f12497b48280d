// SPDX-License-Identifier: GPL-3.0-or-later
// The core, compiled to WebAssembly with its binding (binding.cpp): every rule, text, limit and
// enum of the page comes from there, under the core's own names. Each call stages its texts and
// bytes in the core's argument buffers and reads back one record, JSON text; the enums cross as
// their names.
import createFlexaliaCore from './flexalia-core.js';

// The core's module, loaded from beside this one; `options` may carry wasmBinary (node).
export async function loadCore(options = {}) {
  const wasm = await createFlexaliaCore(options);
  const encoder = new TextEncoder();
  // Bytes that are not UTF-8 become U+FFFD; a byte-order mark is kept and shown as it stands,
  // as the desktop shows it.
  const decoder = new TextDecoder('utf-8', { ignoreBOM: true });

  // Argument `index`: a string as UTF-8, bytes (an ArrayBuffer or a typed array) as they stand.
  const stage = (index, value) => {
    let bytes;
    if (typeof value === 'string') bytes = encoder.encode(value);
    else if (ArrayBuffer.isView(value)) bytes = new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
    else bytes = new Uint8Array(value);
    const at = wasm._flexalia_arg(index, bytes.length);
    // Read after the call: the memory may have grown.
    wasm.HEAPU8.set(bytes, at);
  };
  const stageAll = (...values) => values.forEach((value, index) => stage(index, value));
  const record = (at) => JSON.parse(decoder.decode(wasm.HEAPU8.subarray(at, at + wasm._flexalia_result_size())));
  const files = record(wasm._flexalia_files());

  // The page's drill, as the core's TDrill: each command returns the state to draw.
  class TDrill {
    constructor(seed) {
      this.handle = wasm._flexalia_drill(seed);
    }

    call(name, ...numbers) {
      return record(wasm[`_flexalia_${name}`](this.handle, ...numbers));
    }

    delete() {
      wasm._flexalia_drill_delete(this.handle);
    }

    openList(name, fault, content, chose) {
      stageAll(name, fault, content);
      return this.call('open_list', chose);
    }
    action() { return this.call('action'); }
    new() { return this.call('new'); }
    review() { return this.call('review'); }
    toggleEnding(ending) { return this.call('toggle_ending', ending); }
    toggleExcludeRegular() { return this.call('toggle_exclude_regular'); }
    get questionsBox() { return this.call('questions_box'); }
    setQuestions(text) {
      stage(0, text);
      return this.call('set_questions');
    }
    accent(accent) { return this.call('accent', accent); }
    enter(ending, entry) {
      stage(0, entry);
      return this.call('enter', ending);
    }
    type(ending, text) {
      stage(0, text);
      return this.call('type', ending);
    }
    explain() { return this.call('explain'); }
    get explanation() { return this.call('explanation'); }
    get state() { return this.call('state'); }

    // The list as the reader left it, for the differential check of the two cores.
    get adjCount() { return this.call('counts').adjCount; }
    get irregCount() { return this.call('counts').irregCount; }
    get questionsOption() { return this.call('counts').questionsOption; }
    entry(index) {
      const { ms, codes, forms } = this.call('entry', index);
      return ms ? { ms: Uint8Array.from(ms), codes: Uint8Array.from(codes), forms: forms.map((form) => Uint8Array.from(form)) } : {};
    }
    explainEntry(index, ticked, typed) {
      stageAll(...typed);
      return this.call('explain_entry', index, ticked.reduce((bits, on, i) => bits | (on ? 1 << i : 0), 0));
    }
  }

  return {
    TDrill,
    listSizeLimit: files.listSizeLimit,
    grammarHelpFile: files.grammarHelpFile,
    helpSizeLimit: files.helpSizeLimit,
    controls: () => record(wasm._flexalia_controls()),
    about: () => record(wasm._flexalia_about()),
    errorReportText(message) {
      stage(0, message);
      return record(wasm._flexalia_error_report_text());
    },
    helpText(name, fault, content) {
      stageAll(name, fault, content);
      return record(wasm._flexalia_help_text());
    },
    helpSectionLine(content, section) {
      stageAll(content, section);
      return wasm._flexalia_help_section_line();
    },
  };
}
