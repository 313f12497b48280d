// SPDX-License-Identifier: GPL-3.0-or-later
// The window drawn from what the core says: the question, the fields, the memo, the score and
// the captions, and the line a screen reader is given. Text is only ever set as text.
export const $ = (id) => document.getElementById(id);

export const ui = {
  laQuestion: $('laQuestion'),
  edAdjMS: $('edAdjMS'),
  answers: [], // by ending type, in the core's order
  items: [],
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

let colourClasses = new Map(); // TColour -> the class that shows it

// The controls that the core names: the answer fields and the endings' items by the core's
// tags, the colours by the core's own values.
export function connect(core) {
  const tags = core.endingTags();
  ui.answers = tags.map((tag) => $(`edAdj${tag}`));
  ui.items = tags.map((tag) => $(`mOptionsQType${tag}`));
  const { Red, Yellow, Lime } = core.TColour;
  colourClasses = new Map([[Red, 'red'], [Yellow, 'yellow'], [Lime, 'lime']]);
}

export function ticked() {
  return ui.items.map((item) => item.getAttribute('aria-checked') === 'true');
}

function setColour(element, colour) {
  element.classList.remove('red', 'yellow', 'lime');
  if (colourClasses.has(colour)) element.classList.add(colourClasses.get(colour));
}

// The action button's caption, the review item and the explanation item follow the step of
// the cycle.
export function showCycleCaption(exercise) {
  ui.btQuestion.textContent = exercise.cycleCaption;
  ui.mExerciseReview.disabled = !exercise.reviewAvailable;
  ui.mHelpExplain.disabled = !exercise.explanationAvailable;
}

export function showScore(exercise) {
  const score = exercise.score;
  [score.questions, score.correct, score.false, score.success].forEach((text, i) => {
    ui.score[i].value = text;
  });
  setColour(ui.score[3], score.colour);
}

// A new exercise, of the whole list or of a review, before its first question.
export function showNewExercise(exercise) {
  ui.laQuestion.textContent = exercise.questionLabel;
  ui.edAdjMS.value = '';
  for (const field of ui.answers) field.value = '';
  ui.edEval.replaceChildren();
  showScore(exercise);
  showCycleCaption(exercise);
  ui.btQuestion.disabled = !exercise.cycleEnabled;
}

// A question drawn, for the endings `asked`.
export function showQuestion(exercise, asked) {
  ui.laQuestion.textContent = exercise.questionLabel;
  ui.edAdjMS.value = exercise.shownMS;
  announce(`${exercise.questionLabel} : ${exercise.shownMS}`);
  ui.answers.forEach((field) => {
    field.value = '';
    setColour(field, null);
  });
  ui.edEval.replaceChildren();
  ui.answers.forEach((field, ending) => {
    field.disabled = !asked[ending];
  });
  const active = exercise.activeField;
  if (active >= 0) ui.answers[active].focus();
  showCycleCaption(exercise);
}

export function showEvaluation(exercise, evaluation) {
  ui.edEval.replaceChildren(
    ...evaluation.lines.map((line) => {
      const div = document.createElement('div');
      div.textContent = line;
      return div;
    }),
  );
  evaluation.red.forEach((red, ending) => {
    if (red) ui.answers[ending].classList.add('red');
  });
  showScore(exercise);
  showCycleCaption(exercise);
  announce(`${spokenVerdict(exercise, evaluation)}. ${spokenScore()}`);
}

// What a screen reader says, as the desktop has it said: the question as it is drawn, and
// after each answer the verdict with each wrong field by its name and its correct form (the
// memo's lines name them by abbreviations, in columns), then the score.
function announce(text) {
  // Emptied first, so that the same words twice are said twice.
  ui.asked.textContent = '';
  ui.asked.textContent = text;
}

function spokenVerdict(exercise, evaluation) {
  const wrong = [];
  evaluation.red.forEach((red, ending) => {
    if (red) wrong.push(`${ui.answers[ending].getAttribute('aria-label')} : ${exercise.expected(ending)}`);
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

// The text takes the focus, as on the desktop: a screen reader's say-all reads it whole, and
// the arrow keys scroll it.
export function showHelp(text) {
  ui.edHelp.textContent = text;
  ui.fHelp.hidden = false;
  ui.edHelp.scrollTop = 0;
  ui.edHelp.scrollLeft = 0;
  ui.fHelp.scrollIntoView({ block: 'nearest' });
  ui.edHelp.focus();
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
