// SPDX-License-Identifier: GPL-3.0-or-later
// The window drawn from the core's window model: render() copies a TWindowState's picture into
// the page, and the functions below carry out the steps that touch the window alone. Text is
// only ever set as text.
export const $ = (id) => document.getElementById(id);

export const ui = {
  laQuestion: $('laQuestion'),
  edAdjMS: $('edAdjMS'),
  answers: [], // by ending type, in the core's order
  items: [], // the endings' items in "Terminaisons à trouver", likewise
  accents: [], // the accent buttons, in the core's order
  edEval: $('edEval'),
  asked: $('asked'),
  score: ['edQuestions', 'edCorrect', 'edFalse', 'edSuccess'].map($),
  btQuestion: $('btQuestion'),
  mExerciseNew: $('mExerciseNew'),
  mExerciseReview: $('mExerciseReview'),
  mHelpExplain: $('mHelpExplain'),
  mOptionsRegExclude: $('mOptionsRegExclude'),
  fHelp: $('fHelp'),
  edHelp: $('edHelp'),
};

let colourClasses = new Map(); // a TColour's name -> the class that shows it
let controlElements = new Map(); // a TControl's name -> its element

// The controls that the core names, and the names a screen reader gives them: the answer
// fields and the endings' items by the core's tags, the accent buttons by their object names,
// the colours by the core's own values.
export function connect(core) {
  const controls = core.controls();
  ui.answers = controls.endingTags.map((tag) => $(`edAdj${tag}`));
  ui.items = controls.endingTags.map((tag) => $(`mOptionsQType${tag}`));
  ui.accents = controls.accentIds.map($);
  const named = [
    [ui.edAdjMS, controls.msName],
    [ui.edEval, controls.evaluationName],
    ...ui.answers.map((field, i) => [field, controls.answerNames[i]]),
    ...ui.score.map((field, i) => [field, controls.scoreNames[i]]),
    ...ui.accents.map((button, i) => [button, controls.accentNames[i]]),
  ];
  for (const [element, name] of named) element.setAttribute('aria-label', name);
  colourClasses = new Map([['Red', 'red'], ['Yellow', 'yellow'], ['Lime', 'lime']]);
  controlElements = new Map([
    ['ActionButton', ui.btQuestion],
    ['MenuNew', ui.mExerciseNew],
    ['MenuReview', ui.mExerciseReview],
    ...controls.endingTags.map((tag, i) => [`Answer${tag}`, ui.answers[i]]),
  ]);
}

// The element of a control that a step names (the name of a TControl); null for None.
export function element(control) {
  return controlElements.get(control) ?? null;
}

// Each property is set only when it changes: most commands (a text typed, a field entered)
// change little of the picture, and the page is laid out again only for what did.
function setText(element, text) {
  if (element.textContent !== text) element.textContent = text;
}

function setValue(element, value) {
  if (element.value !== value) element.value = value;
}

function setDisabled(element, disabled) {
  if (element.disabled !== disabled) element.disabled = disabled;
}

function setChecked(element, checked) {
  if (element.getAttribute('aria-checked') !== String(checked)) element.setAttribute('aria-checked', String(checked));
}

// The picture of a state. The fields' texts and the action button's enabled state wait for
// their steps (resetFields, enableAction).
export function render(state) {
  setText(ui.btQuestion, state.caption);
  setText(ui.laQuestion, state.questionLabel);
  setValue(ui.edAdjMS, state.ms);
  state.answers.forEach((answer, ending) => {
    setDisabled(ui.answers[ending], !answer.enabled);
    ui.answers[ending].classList.toggle('red', answer.red);
    setChecked(ui.items[ending], answer.ticked);
  });
  const lines = state.evaluationLines;
  const shown = [...ui.edEval.children].map((line) => line.textContent);
  if (shown.length !== lines.length || shown.some((line, i) => line !== lines[i])) {
    ui.edEval.replaceChildren(
      ...lines.map((line) => {
        const div = document.createElement('div');
        div.textContent = line;
        return div;
      }),
    );
  }
  const { score } = state;
  [score.questions, score.correct, score.false, score.success].forEach((text, i) => {
    setValue(ui.score[i], text);
  });
  for (const [colour, name] of colourClasses) ui.score[3].classList.toggle(name, colour === score.colour);
  setDisabled(ui.mExerciseReview, !state.reviewEnabled);
  setDisabled(ui.mHelpExplain, !state.explainEnabled);
  setChecked(ui.mOptionsRegExclude, state.excludeRegularChecked);
}

export function resetFields(state) {
  state.answers.forEach((answer, ending) => {
    if (answer.reset) ui.answers[ending].value = answer.text;
  });
}

export function enableAction(state) {
  ui.btQuestion.disabled = !state.actionEnabled;
}

// What a screen reader is told.
export function announce(text) {
  // Emptied first, so that the same words twice are said twice.
  ui.asked.textContent = '';
  ui.asked.textContent = text;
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
