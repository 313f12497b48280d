// SPDX-License-Identifier: GPL-3.0-or-later
// The core, compiled to WebAssembly, as the page uses it: every rule, text and limit comes
// from there. This module only carries texts across as UTF-8 and names the numbers.
import createFlexaliaCore from './flexalia-core.js';

// The order of the core's ending types, TEnding: FS, MP, FP.
export const ENDINGS = ['FS', 'MP', 'FP'];
// TReadFault: why a file could not be had.
export const Fault = { None: 0, NotFound: 1, AccessDenied: 2, Folder: 3, NotRegular: 4, TooLarge: 5, System: 6 };
// TQuestionResult, TEvaluationResult, TCycle and TColour.
export const Question = { Drawn: 0, AnswerAwaited: 1, NoEndingTicked: 2, NothingToAsk: 3 };
export const Evaluation = { Evaluated: 0, NoAnswerAwaited: 1 };
export const Cycle = { ReadyToStart: 0, AnswerAwaited: 1, BetweenQuestions: 2, Ended: 3 };
export const Colour = { Default: 0, Red: 1, Yellow: 2, Lime: 3 };
// The fixed texts that the binding hands out by number.
export const Text = {
  MessageCaption: 0,
  InvalidSelectionCaption: 1,
  InvalidSelectionText: 2,
  EndOfExerciseText: 3,
  QuestionsBoxCaption: 4,
  QuestionsBoxPrompt: 5,
  ProgramInformationCaption: 6,
  ProgramInformationText: 7,
};

const encoder = new TextEncoder();
// A byte-order mark is shown as it stands, as the desktop shows it; bytes that are not UTF-8
// become U+FFFD.
const decoder = new TextDecoder('utf-8', { ignoreBOM: true });

function mask(flags) {
  return flags.reduce((bits, on, i) => bits | (on ? 1 << i : 0), 0);
}

function flags(bits) {
  return ENDINGS.map((_, i) => (bits & (1 << i)) !== 0);
}

export class Core {
  constructor(module) {
    this.m = module;
  }

  // The bytes of the text the latest call gave.
  bytes(pointer) {
    return this.m.HEAPU8.slice(pointer, pointer + this.m._fx_output_size());
  }

  text(pointer) {
    return decoder.decode(this.m.HEAPU8.subarray(pointer, pointer + this.m._fx_output_size()));
  }

  // The output of a call that failed, or that left its text without returning it.
  output() {
    return this.text(this.m._fx_output());
  }

  // Copies `value` (a string, taken as UTF-8, or bytes) into the input buffer `buffer`.
  put(buffer, value) {
    const bytes = typeof value === 'string' ? encoder.encode(value) : new Uint8Array(value);
    const at = buffer(bytes.length);
    this.m.HEAPU8.set(bytes, at);
  }

  start(seed) { this.m._fx_start(seed >>> 0); }
  get listSizeLimit() { return this.m._fx_list_size_limit(); }
  get helpSizeLimit() { return this.m._fx_help_size_limit(); }
  fixedText(which) { return this.text(this.m._fx_text(which)); }

  // A file `name` as the page got it: its content (bytes) with Fault.None, or a fault with,
  // for Fault.System, the reason the browser gave. {ok, text}: the text shown, or the error.
  readList(name, fault, content) {
    this.put((n) => this.m._fx_name(n), name);
    this.put((n) => this.m._fx_input(n), content);
    const ok = this.m._fx_read_list(fault) === 1;
    return { ok, message: ok ? '' : this.output() };
  }

  helpText(name, fault, content) {
    this.put((n) => this.m._fx_name(n), name);
    this.put((n) => this.m._fx_input(n), content);
    const ok = this.m._fx_help_text(fault) === 1;
    return { ok, text: this.output() };
  }

  errorReportText(message) {
    this.put((n) => this.m._fx_input(n), message);
    return this.text(this.m._fx_error_report_text());
  }

  setStartOptions() { this.m._fx_set_start_options(); }
  get adjCount() { return this.m._fx_adj_count(); }
  get irregCount() { return this.m._fx_irreg_count(); }
  entryMS(index) { return this.bytes(this.m._fx_entry_ms(index)); }
  entryCodes(index) { return this.bytes(this.m._fx_entry_codes(index)); }
  entryForm(index, ending) { return this.bytes(this.m._fx_entry_form(index, ending)); }

  newExercise() { this.m._fx_new_exercise(); }
  newReview() { return this.m._fx_new_review() === 1; }
  newQuestion(ticked) { return this.m._fx_new_question(mask(ticked)); }

  // {result, right, lines, red, ended} for the answers (three strings) and the forms ticked.
  evaluate(ticked, answers) {
    answers.forEach((answer, ending) => {
      this.put((n) => this.m._fx_input(n), answer);
      this.m._fx_set_answer(ending);
    });
    const result = this.m._fx_evaluate(mask(ticked));
    const lines = [];
    for (let i = 0; i < this.m._fx_evaluation_line_count(); i++) {
      lines.push(this.text(this.m._fx_evaluation_line(i)));
    }
    return {
      result,
      right: this.m._fx_evaluation_right() === 1,
      lines,
      red: flags(this.m._fx_evaluation_red()),
      ended: this.m._fx_evaluation_ended() === 1,
    };
  }

  get explanationAvailable() { return this.m._fx_explanation_available() === 1; }

  // {lines, sections: [{number, caption}]}: the latest answer explained, as the desktop shows it.
  explain() {
    return this.explanation(this.m._fx_explain());
  }

  // The same for entry `index` of the list and the answers given (strings or bytes).
  explainEntry(index, ticked, answers) {
    answers.forEach((answer, ending) => {
      this.put((n) => this.m._fx_input(n), answer);
      this.m._fx_set_answer(ending);
    });
    return this.explanation(this.m._fx_explain_entry(index, mask(ticked)));
  }

  explanation(count) {
    const lines = [];
    for (let i = 0; i < count; i++) lines.push(this.text(this.m._fx_explanation_line(i)));
    const sections = [];
    for (let i = 0; i < this.m._fx_explanation_section_count(); i++) {
      sections.push({
        number: this.text(this.m._fx_explanation_section_number(i)),
        caption: this.text(this.m._fx_explanation_section_caption(i)),
      });
    }
    return { lines, sections };
  }

  // The line of a help text (its bytes) at which a section opens, or -1.
  helpSectionLine(content, section) {
    this.put((n) => this.m._fx_input(n), content);
    this.put((n) => this.m._fx_name(n), section);
    return this.m._fx_help_section_line();
  }

  // The form the rules give for an ending (an index into ENDINGS) at the question shown.
  expected(ending) { return this.text(this.m._fx_expected(ending)); }

  get cycle() { return this.m._fx_cycle(); }
  get cycleCaption() { return this.text(this.m._fx_cycle_caption()); }
  get cycleEnabled() { return this.m._fx_cycle_enabled() === 1; }
  get questionLabel() { return this.text(this.m._fx_question_label()); }
  get shownMS() { return this.text(this.m._fx_shown_ms()); }
  get nothingToAskText() { return this.text(this.m._fx_nothing_to_ask_text()); }
  // {questions, correct, false, success, colour}
  get score() {
    const [questions, correct, wrong, success] = [0, 1, 2, 3].map((i) => this.text(this.m._fx_score(i)));
    return { questions, correct, false: wrong, success, colour: this.m._fx_score_colour() };
  }
  get reviewAvailable() { return this.m._fx_review_available() === 1; }

  get questionsBoxText() { return this.text(this.m._fx_questions_box_text()); }
  // {ok, message}: the box's text accepted by OK.
  setQuestions(text) {
    this.put((n) => this.m._fx_input(n), text);
    const ok = this.m._fx_set_questions() === 1;
    return { ok, message: ok ? '' : this.output() };
  }
  get questionsOption() { return this.m._fx_questions_option(); }
  get endingToggleAllowed() { return this.m._fx_ending_toggle_allowed() === 1; }
  set excludeRegularOption(on) { this.m._fx_set_exclude_regular(on ? 1 : 0); }
  get excludeRegularOption() { return this.m._fx_exclude_regular_option() === 1; }
  // The accent buttons' target: an index into ENDINGS, or -1.
  set activeField(ending) { this.m._fx_set_active_field(ending); }
  get activeField() { return this.m._fx_active_field(); }
}

// The core, loaded from beside this module; `options` may carry wasmBinary (node).
export async function loadCore(options = {}) {
  return new Core(await createFlexaliaCore(options));
}
