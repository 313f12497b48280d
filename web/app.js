// SPDX-License-Identifier: GPL-3.0-or-later
// The main window of the web edition. Every decision is the core's (core.js): this module
// copies what the core says into the page, as the desktop's window handlers do, and gets the
// class folder's files from the page's own folder. Text from a file is only ever set as text.
import { loadCore, ENDINGS, Fault, Question, Evaluation, Cycle, Colour, Text } from './core.js';

const $ = (id) => document.getElementById(id);

const ui = {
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

// The accent buttons and the letters they add.
const ACCENTS = {
  btAcirc: '\u00e2',
  btEaigu: '\u00e9',
  btEgrave: '\u00e8',
  btEcirc: '\u00ea',
  btEtrema: '\u00eb',
  btIcirc: '\u00ee',
  btItrema: '\u00ef',
  btUcirc: '\u00fb',
  btCcedil: '\u00e7',
};

const COLOUR_CLASSES = { [Colour.Red]: 'red', [Colour.Yellow]: 'yellow', [Colour.Lime]: 'lime' };

let core = null;
let ended = false; // Abort was chosen: the program is over

// ---- Dialogs. Each is modal and returns when closed; the focus then goes back to where it
// was, which does not count as entering an answer field.

let handingBack = false;

function handBack(element) {
  if (!element || !element.isConnected || ended) return;
  handingBack = true;
  try {
    element.focus();
  } finally {
    handingBack = false;
  }
}

function runDialog(dialog, buttons, cancelValue) {
  const returnTo = document.activeElement;
  // A field gets its caret and selection back with the focus.
  const selection = typeof returnTo?.selectionStart === 'number'
    ? [returnTo.selectionStart, returnTo.selectionEnd, returnTo.selectionDirection]
    : null;
  return new Promise((resolve) => {
    const finish = (value) => {
      for (const [button, handler] of handlers) button.removeEventListener('click', handler);
      dialog.removeEventListener('cancel', onCancel);
      handingBack = true;
      try {
        dialog.close();
      } finally {
        handingBack = false;
      }
      handBack(returnTo);
      if (selection && document.activeElement === returnTo) returnTo.setSelectionRange(...selection);
      resolve(value);
    };
    const handlers = Object.entries(buttons).map(([value, button]) => {
      const handler = () => finish(value);
      button.addEventListener('click', handler);
      return [button, handler];
    });
    const onCancel = (event) => {
      event.preventDefault();
      finish(cancelValue);
    };
    dialog.addEventListener('cancel', onCancel);
    closeMenus();
    dialog.showModal();
  });
}

// The program's own messages: a caption, a text, an icon and OK.
function showMessage(kind, caption, text) {
  $('dMessageCaption').textContent = caption;
  $('dMessageText').textContent = text.replaceAll('\r\n', '\n');
  const icon = $('dMessageIcon');
  icon.className = `icon ${kind}`;
  icon.textContent = kind === 'error' ? '\u2716' : '\u2139';
  return runDialog($('dMessage'), { ok: $('dMessageOk') }, 'ok');
}

// The application-wide error report: OK goes on with the state the handler left; Abort ends
// the program at once, which on a page leaves it empty until it is loaded again.
async function showErrorReport(message) {
  $('dErrorText').textContent = core.errorReportText(message).replaceAll('\r\n', '\n');
  const choice = await runDialog($('dError'), { ok: $('dErrorOk'), abort: $('dErrorAbort') }, 'ok');
  if (choice === 'abort') {
    ended = true;
    document.body.replaceChildren();
  }
}

// ---- Files of the page's own folder.

// {fault, content}: a file's bytes, or why there are none, for the core to judge.
async function fetchFile(name) {
  let response;
  try {
    // Read afresh each time: neither the browser's cache nor an earlier answer stands in.
    response = await fetch(name, { cache: 'no-store' });
  } catch (error) {
    return { fault: Fault.System, content: String(error.message || error) };
  }
  if (response.status === 404 || response.status === 410) return { fault: Fault.NotFound, content: '' };
  if (response.status === 401 || response.status === 403) return { fault: Fault.AccessDenied, content: '' };
  if (!response.ok) {
    return { fault: Fault.System, content: `HTTP ${response.status} ${response.statusText}`.trim() };
  }
  return { fault: Fault.None, content: await response.arrayBuffer() };
}

// ---- The window.

function ticked() {
  return ui.items.map((item) => item.getAttribute('aria-checked') === 'true');
}

function setColour(element, colour) {
  element.classList.remove('red', 'yellow', 'lime');
  if (COLOUR_CLASSES[colour]) element.classList.add(COLOUR_CLASSES[colour]);
}

// The action button's caption, the review item and the explanation item follow the step of
// the cycle.
function showCycleCaption() {
  ui.btQuestion.textContent = core.cycleCaption;
  ui.mExerciseReview.disabled = !core.reviewAvailable;
  ui.mHelpExplain.disabled = !core.explanationAvailable;
}

function showScore() {
  const score = core.score;
  [score.questions, score.correct, score.false, score.success].forEach((text, i) => {
    ui.score[i].value = text;
  });
  setColour(ui.score[3], score.colour);
}

// A new exercise, of the whole list or of a review, before its first question.
function showNewExercise() {
  ui.laQuestion.textContent = core.questionLabel;
  ui.edAdjMS.value = '';
  for (const field of ui.answers) field.value = '';
  ui.edEval.replaceChildren();
  showScore();
  showCycleCaption();
  ui.btQuestion.disabled = !core.cycleEnabled;
}

function mExerciseNewClick() {
  core.newExercise();
  showNewExercise();
}

function mExerciseReviewClick() {
  if (core.newReview()) showNewExercise();
}

async function btQuestionClick() {
  if (core.cycle === Cycle.AnswerAwaited) await evaluate();
  else await newQuestion();
}

async function newQuestion() {
  const asked = ticked();
  switch (core.newQuestion(asked)) {
    case Question.AnswerAwaited:
      return;
    case Question.NoEndingTicked:
      await showMessage('error', core.fixedText(Text.InvalidSelectionCaption), core.fixedText(Text.InvalidSelectionText));
      return;
    case Question.NothingToAsk:
      await showMessage('information', core.fixedText(Text.MessageCaption), core.nothingToAskText);
      return;
    default:
      break;
  }
  ui.laQuestion.textContent = core.questionLabel;
  ui.edAdjMS.value = core.shownMS;
  announce(`${core.questionLabel} : ${core.shownMS}`);
  ui.answers.forEach((field, ending) => {
    field.value = '';
    setColour(field, Colour.Default);
  });
  ui.edEval.replaceChildren();
  ui.answers.forEach((field, ending) => {
    field.disabled = !asked[ending];
  });
  const active = core.activeField;
  if (active >= 0) ui.answers[active].focus();
  showCycleCaption();
}

async function evaluate() {
  const evaluation = core.evaluate(ticked(), ui.answers.map((field) => field.value));
  if (evaluation.result === Evaluation.NoAnswerAwaited) return;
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
  showScore();
  showCycleCaption();
  announce(`${spokenVerdict(evaluation)}. ${spokenScore()}`);
  // The button is switched off only once the learner has read the end message.
  if (evaluation.ended) {
    await showMessage('information', core.fixedText(Text.MessageCaption), core.fixedText(Text.EndOfExerciseText));
  }
  ui.btQuestion.disabled = !core.cycleEnabled;
}

// What a screen reader says, as the desktop has it said: the question as it is drawn, and
// after each answer the verdict with each wrong field by its name and its correct form (the
// memo's lines name them by abbreviations, in columns), then the score.
function announce(text) {
  // Emptied first, so that the same words twice are said twice.
  ui.asked.textContent = '';
  ui.asked.textContent = text;
}

function spokenVerdict(evaluation) {
  const wrong = [];
  evaluation.red.forEach((red, ending) => {
    if (red) wrong.push(`${ui.answers[ending].getAttribute('aria-label')} : ${core.expected(ending)}`);
  });
  return wrong.length ? `${evaluation.lines[0]} ${wrong.join(', ')}` : evaluation.lines[0];
}

function spokenScore() {
  return ui.score.map((field) => `${field.getAttribute('aria-label')} ${field.value}`).join(', ');
}

async function mOptionsQuestionsClick() {
  $('dQuestionsCaption').textContent = core.fixedText(Text.QuestionsBoxCaption);
  $('dQuestionsPrompt').textContent = core.fixedText(Text.QuestionsBoxPrompt);
  const box = $('edQuestionsBox');
  box.value = core.questionsBoxText;
  const dialog = $('dQuestions');
  const onEnter = (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      $('dQuestionsOk').click();
    }
  };
  box.addEventListener('keydown', onEnter);
  const choice = runDialog(dialog, { ok: $('dQuestionsOk'), cancel: $('dQuestionsCancel') }, 'cancel');
  box.select();
  const answer = await choice;
  box.removeEventListener('keydown', onEnter);
  // Cancel, Escape and the close box leave the option as it was.
  if (answer !== 'ok') return;
  const result = core.setQuestions(box.value);
  if (!result.ok) await showErrorReport(result.message);
}

function toggleEnding(ending) {
  if (!core.endingToggleAllowed) return;
  const item = ui.items[ending];
  item.setAttribute('aria-checked', String(item.getAttribute('aria-checked') !== 'true'));
}

function mOptionsRegExcludeClick() {
  core.excludeRegularOption = !core.excludeRegularOption;
  ui.mOptionsRegExclude.setAttribute('aria-checked', String(core.excludeRegularOption));
}

// Each help command empties the panel's text, then reads its file afresh. The file's bytes,
// when it is shown.
async function showHelpText(name) {
  ui.edHelp.textContent = '';
  const file = await fetchFile(name);
  const help = core.helpText(name, file.fault, file.content);
  if (!help.ok) {
    await showErrorReport(help.text);
    return null;
  }
  ui.edHelp.textContent = help.text;
  ui.fHelp.hidden = false;
  ui.edHelp.scrollTop = 0;
  ui.fHelp.scrollIntoView({ block: 'nearest' });
  $('btClose').focus();
  return file.content;
}

// The grammar help, at the top of the section that teaches a rule.
async function showHelpSection(number) {
  const content = await showHelpText('help1.txt');
  if (content === null) return;
  const line = core.helpSectionLine(content, number);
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

// The latest answer explained, form by form, with a button for each section of the grammar
// help that teaches its rules; the button closes the explanation and opens the help there.
async function mHelpExplainClick() {
  if (!core.explanationAvailable) return;
  const explanation = core.explain();
  $('edExplain').textContent = explanation.lines.join('\n');
  const buttons = { close: $('btExplainClose') };
  ['btSection1', 'btSection2', 'btSection3'].forEach((id, i) => {
    const section = explanation.sections[i];
    $(id).hidden = !section;
    $(id).textContent = section ? section.caption : '';
    if (section) buttons[i] = $(id);
  });
  const choice = runDialog($('dExplain'), buttons, 'close');
  $('edExplain').scrollTop = 0;
  $('edExplain').focus();
  const chosen = await choice;
  if (chosen !== 'close') await showHelpSection(explanation.sections[Number(chosen)].number);
}

function btCloseClick() {
  ui.fHelp.hidden = true;
  handBack(ui.btQuestion.disabled ? document.body : ui.btQuestion);
}

function mHelpAboutClick() {
  return showMessage('information', core.fixedText(Text.ProgramInformationCaption), core.fixedText(Text.ProgramInformationText));
}

// ---- The accent buttons and the field they write into.

// Entering an answer field, by the mouse, the keyboard or the program, makes it the accent
// buttons' target; from the keyboard or the program it also selects the whole text. Focus
// handed back (a dialog or a menu closing, the window coming back to the front) is no
// entering.
let pointerInField = null;
let focusedAtBlur = null;

function enter(ending, selectAll) {
  core.activeField = ending;
  if (selectAll) ui.answers[ending].select();
}

function appendCharacter(ending, letter) {
  if (ending < 0) return;
  const field = ui.answers[ending];
  // Always at the end of the whole text, whatever the caret or the selection.
  field.value += letter;
  if (document.activeElement === field) enter(ending, true);
  else field.focus();
}

// ---- Lists opened from the device: read by the same reader, with the same limits. The new
// list is used as a list read at start-up: the first options, a new exercise.

async function openList(file) {
  let read;
  if (file.size > core.listSizeLimit) {
    read = core.readList(file.name, Fault.TooLarge, '');
  } else {
    let content;
    try {
      content = await file.arrayBuffer();
    } catch (error) {
      read = core.readList(file.name, Fault.System, String(error.message || error));
    }
    if (!read) read = core.readList(file.name, Fault.None, content);
  }
  if (!read.ok) {
    await showErrorReport(read.message);
    return;
  }
  core.setStartOptions();
  ui.mOptionsRegExclude.setAttribute('aria-checked', String(core.excludeRegularOption));
  mExerciseNewClick();
  ui.btQuestion.focus();
}

// ---- Menus: a title opens its items; choosing one, Escape or a click elsewhere closes them,
// and the focus goes back to where it was before the menu was opened.

let menuReturn = null;

function closeMenus(giveBack = false) {
  let open = null;
  for (const title of document.querySelectorAll('.menutitle')) {
    if (title.getAttribute('aria-expanded') === 'true') open = title;
    title.setAttribute('aria-expanded', 'false');
    $(title.getAttribute('aria-controls')).hidden = true;
  }
  // Back where the focus was before, or, for a menu reached with the keyboard, to its title.
  if (open && giveBack) handBack(menuReturn ?? open);
  if (open) menuReturn = null;
}

function openMenu(title) {
  const open = title.getAttribute('aria-expanded') === 'true';
  const returnTo = menuReturn ?? (document.activeElement?.closest('.menubar') ? null : document.activeElement);
  closeMenus();
  if (open) {
    handBack(returnTo);
    return;
  }
  menuReturn = returnTo;
  title.setAttribute('aria-expanded', 'true');
  const items = $(title.getAttribute('aria-controls'));
  items.hidden = false;
}

// A menu item's command runs once the menu has closed and handed the focus back.
function item(id, command) {
  $(id).addEventListener('click', () => {
    closeMenus(true);
    if (core && !ended) guarded(command);
  });
}

// Whatever a command throws goes to the error report, as on the desktop.
async function guarded(command) {
  try {
    await command();
  } catch (error) {
    await showErrorReport(String(error?.message || error));
  }
}

function bind() {
  for (const title of document.querySelectorAll('.menutitle')) {
    title.addEventListener('click', () => openMenu(title));
  }
  // A click on a menu leaves the focus where it is, as a menu bar does; the keyboard still
  // reaches the menus with Tab.
  for (const button of document.querySelectorAll('.menubar button')) {
    button.addEventListener('mousedown', (event) => event.preventDefault());
  }
  document.addEventListener('pointerdown', (event) => {
    if (!event.target.closest('.menubar')) closeMenus();
  });
  // The desktop's keys that a browser leaves to its pages: F1 and F2. (Ctrl+N and Ctrl+Q
  // belong to the browser.)
  document.addEventListener('keydown', (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    if (document.querySelector('dialog[open]') || !core || ended) return;
    const command = { F1: 'mHelpHelp', F2: 'mHelpExplain' }[event.key];
    if (!command) return;
    event.preventDefault();
    if (!$(command).disabled) $(command).click();
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && event.target.closest?.('.menubar')) {
      const title = document.querySelector('.menutitle[aria-expanded="true"]');
      closeMenus();
      if (title) title.focus();
    }
  });

  item('mExerciseNew', mExerciseNewClick);
  item('mExerciseReview', mExerciseReviewClick);
  item('mExerciseOpen', () => $('fileChooser').click());
  item('mOptionsQuestions', mOptionsQuestionsClick);
  ui.items.forEach((_, ending) => item(`mOptionsQType${ENDINGS[ending]}`, () => toggleEnding(ending)));
  item('mOptionsRegExclude', mOptionsRegExcludeClick);
  item('mHelpExplain', mHelpExplainClick);
  item('mHelpGrammar', () => showHelpText('help1.txt'));
  item('mHelpHelp', () => showHelpText('help2.txt'));
  item('mHelpAbout', mHelpAboutClick);

  ui.btQuestion.addEventListener('click', () => guarded(btQuestionClick));
  $('btClose').addEventListener('click', btCloseClick);

  for (const [id, letter] of Object.entries(ACCENTS)) {
    const button = $(id);
    // The field keeps the focus (and a phone its keyboard); the letter goes where the core
    // says, and the field is entered again.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => appendCharacter(core.activeField, letter));
  }

  ui.answers.forEach((field, ending) => {
    field.addEventListener('pointerdown', () => {
      pointerInField = field;
    });
    // A chord with Alt, Ctrl or Meta never types a character; AltGr does, as it should.
    let chord = false;
    field.addEventListener('keydown', (event) => {
      chord = (event.altKey || event.ctrlKey || event.metaKey) && !event.getModifierState('AltGraph');
    });
    field.addEventListener('keyup', () => {
      chord = false;
    });
    field.addEventListener('beforeinput', (event) => {
      if (chord && event.inputType === 'insertText') event.preventDefault();
    });
    void ending;
  });
  document.addEventListener('focusin', (event) => {
    const handedBack = handingBack || event.target === focusedAtBlur;
    focusedAtBlur = null;
    const byPointer = pointerInField === event.target;
    pointerInField = null;
    const ending = ui.answers.indexOf(event.target);
    if (ending >= 0 && !handedBack && core && !ended) enter(ending, !byPointer);
  });
  window.addEventListener('blur', () => {
    focusedAtBlur = document.activeElement;
  });

  $('fileChooser').addEventListener('change', (event) => {
    const [file] = event.target.files;
    event.target.value = '';
    if (file) guarded(() => openList(file));
  });
  document.addEventListener('dragover', (event) => {
    if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
  });
  document.addEventListener('drop', (event) => {
    const file = event.dataTransfer?.files[0];
    if (!file) return;
    event.preventDefault();
    if (core && !ended && !document.querySelector('dialog[open]')) guarded(() => openList(file));
  });
}

// The start-up: the core with a fresh generator, the list of the page's folder, the first
// options and the first exercise, then the focus on the action button. A list that cannot be
// had is reported, and the page goes on with an empty list, as the desktop's window does.
async function formCreate() {
  bind();
  const seed = new Uint32Array(1);
  crypto.getRandomValues(seed);
  const [loaded, list] = await Promise.all([loadCore(), fetchFile('adjectifs.txt')]);
  core = loaded;
  core.start(seed[0]);
  const read = core.readList('adjectifs.txt', list.fault, list.content);
  ui.btQuestion.disabled = false;
  if (read.ok) {
    core.setStartOptions();
    mExerciseNewClick();
    ui.btQuestion.focus();
  } else {
    ui.btQuestion.focus();
    await showErrorReport(read.message);
  }
}

if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
formCreate();
