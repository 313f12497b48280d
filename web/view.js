// SPDX-License-Identifier: GPL-3.0-or-later
// The window drawn from what the core says: the question, the fields, the memo, the score and
// the captions, and the line a screen reader is given. Text is only ever set as text.
import { ENDINGS, Colour } from './core.js';

export const $ = (id) => document.getElementById(id);

export const ui = {
  laQuestion: $('laQuestion'),
  edAdjMS: $('edAdjMS'),
  answers: ENDINGS.map((tag) => $(`edAdj${tag}`)),
  items: ENDINGS.map((tag) => $(`mOptionsQType${tag}`)),
  edEval: $('edEval'),
  asked: $('asked'),
  score: ['edQuestions', 'edCorrect', 'edFalse', 'edSuccess'].map($),
  btQuestion: $('btQuestion'),
  mExerciseReview: $('mExerciseReview'),
  mHelpExplain: $('mHelpExplain'),
  mOptionsRegExclude: $('mOptionsRegExclude'),
  fHelp: $('fHelp'),
  edHelp: $('edHelp'),
};

const COLOUR_CLASSES = { [Colour.Red]: 'red', [Colour.Yellow]: 'yellow', [Colour.Lime]: 'lime' };

export function ticked() {
  return ui.items.map((item) => item.getAttribute('aria-checked') === 'true');
}

function setColour(element, colour) {
  element.classList.remove('red', 'yellow', 'lime');
  if (COLOUR_CLASSES[colour]) element.classList.add(COLOUR_CLASSES[colour]);
}

// The action button's caption, the review item and the explanation item follow the step of
// the cycle.
export function showCycleCaption(core) {
  ui.btQuestion.textContent = core.cycleCaption;
  ui.mExerciseReview.disabled = !core.reviewAvailable;
  ui.mHelpExplain.disabled = !core.explanationAvailable;
}

export function showScore(core) {
  const score = core.score;
  [score.questions, score.correct, score.false, score.success].forEach((text, i) => {
    ui.score[i].value = text;
  });
  setColour(ui.score[3], score.colour);
}

// A new exercise, of the whole list or of a review, before its first question.
export function showNewExercise(core) {
  ui.laQuestion.textContent = core.questionLabel;
  ui.edAdjMS.value = '';
  for (const field of ui.answers) field.value = '';
  ui.edEval.replaceChildren();
  showScore(core);
  showCycleCaption(core);
  ui.btQuestion.disabled = !core.cycleEnabled;
}

// A question drawn, for the endings `asked`.
export function showQuestion(core, asked) {
  ui.laQuestion.textContent = core.questionLabel;
  ui.edAdjMS.value = core.shownMS;
  announce(`${core.questionLabel} : ${core.shownMS}`);
  ui.answers.forEach((field) => {
    field.value = '';
    setColour(field, Colour.Default);
  });
  ui.edEval.replaceChildren();
  ui.answers.forEach((field, ending) => {
    field.disabled = !asked[ending];
  });
  const active = core.activeField;
  if (active >= 0) ui.answers[active].focus();
  showCycleCaption(core);
}

export function showEvaluation(core, evaluation) {
  ui.edEval.replaceChildren(
    ...evaluation.lines.map((line) => {
      const div = document.createElement('div');
      div.textContent = line;
      return div;
    }),
  );
  evaluation.red.forEach((red, ending) => {
    if (red) setColour(ui.answers[ending], Colour.Red);
  });
  showScore(core);
  showCycleCaption(core);
  announce(`${spokenVerdict(core, evaluation)}. ${spokenScore()}`);
}

// What a screen reader says, as the desktop has it said: the question as it is drawn, and
// after each answer the verdict with each wrong field by its name and its correct form (the
// memo's lines name them by abbreviations, in columns), then the score.
function announce(text) {
  // Emptied first, so that the same words twice are said twice.
  ui.asked.textContent = '';
  ui.asked.textContent = text;
}

function spokenVerdict(core, evaluation) {
  const wrong = [];
  evaluation.red.forEach((red, ending) => {
    if (red) wrong.push(`${ui.answers[ending].getAttribute('aria-label')} : ${core.expected(ending)}`);
  });
  return wrong.length ? `${evaluation.lines[0]} ${wrong.join(', ')}` : evaluation.lines[0];
}

function spokenScore() {
  return ui.score.map((field) => `${field.getAttribute('aria-label')} ${field.value}`).join(', ');
}

export function showTicked(item, on) {
  item.setAttribute('aria-checked', String(on));
}

// ---- The help panel.

export function clearHelp() {
  ui.edHelp.textContent = '';
}

export function showHelp(text) {
  ui.edHelp.textContent = text;
  ui.fHelp.hidden = false;
  ui.edHelp.scrollTop = 0;
  ui.fHelp.scrollIntoView({ block: 'nearest' });
  $('btClose').focus();
}

// The help text scrolled so that its line `line` stands at the top.
export function scrollHelpTo(line) {
  const text = ui.edHelp.firstChild;
  if (line < 0 || !text) return;
  let offset = 0;
  for (let i = 0; i < line; i++) offset = text.data.indexOf('\n', offset) + 1;
  const range = document.createRange();
  range.setStart(text, offset);
  range.setEnd(text, offset);
  const top = range.getBoundingClientRect().top;
  ui.edHelp.scrollTop += top - ui.edHelp.getBoundingClientRect().top;
}

export function hideHelp() {
  ui.fHelp.hidden = true;
}
