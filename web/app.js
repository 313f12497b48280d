// SPDX-License-Identifier: GPL-3.0-or-later
// The main window of the web edition: its commands and its start-up. Every decision is the
// core's (core.js); view.js draws what it says, and menus, dialogs, files and the focus keep
// their own mechanics apart.
import { loadCore } from './core.js';
import * as view from './view.js';
import { $, ui, ticked } from './view.js';
import { bindMenus, onItem } from './menus.js';
import { showMessage, showErrorReport, askQuestions, showExplanation, dialogOpen } from './dialogs.js';
import { registerWorker, keepClassFile } from './offline.js';
import { fetchFile, readDeviceFile, hasLinkedList, linkedListFile, bindFiles, chooseFile } from './files.js';
import { handBack, watchEntering } from './focus.js';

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

let core = null; // the core's module
let exercise = null; // the one exercise of the page
let texts = null; // the program's fixed texts
let ended = false; // Abort was chosen: the program is over

// The application-wide error report: OK goes on with the state the handler left; Abort ends
// the program at once, which on a page leaves it empty until it is loaded again.
async function report(message) {
  if ((await showErrorReport(core.errorReportText(message))) === 'abort') {
    ended = true;
    document.body.replaceChildren();
  }
}

// Whatever a command throws goes to the error report, as on the desktop.
async function guarded(command) {
  try {
    await command();
  } catch (error) {
    await report(String(error?.message || error));
  }
}

function mExerciseNewClick() {
  exercise.newExercise();
  view.showNewExercise(exercise);
}

function mExerciseReviewClick() {
  if (exercise.newReview()) view.showNewExercise(exercise);
}

async function btQuestionClick() {
  if (exercise.cycle === core.TCycle.AnswerAwaited) await evaluate();
  else await newQuestion();
}

async function newQuestion() {
  const asked = ticked();
  const result = exercise.newQuestion(asked);
  const { AnswerAwaited, NoEndingTicked, NothingToAsk } = core.TQuestionResult;
  if (result === AnswerAwaited) return;
  if (result === NoEndingTicked) {
    await showMessage('error', texts.invalidSelectionCaption, texts.invalidSelectionText);
  } else if (result === NothingToAsk) {
    await showMessage('information', texts.messageCaption, exercise.nothingToAskText);
  } else {
    view.showQuestion(exercise, asked);
  }
}

async function evaluate() {
  const evaluation = exercise.evaluate(ticked(), ui.answers.map((field) => field.value));
  if (evaluation.result === core.TEvaluationResult.NoAnswerAwaited) return;
  view.showEvaluation(exercise, evaluation);
  // The button is switched off only once the learner has read the end message.
  if (evaluation.ended) {
    await showMessage('information', texts.messageCaption, texts.endOfExerciseText);
  }
  ui.btQuestion.disabled = !exercise.cycleEnabled;
}

async function mOptionsQuestionsClick() {
  const text = await askQuestions(texts.questionsBoxCaption, texts.questionsBoxPrompt, exercise.questionsBoxText);
  // Cancel, Escape and the close box leave the option as it was.
  if (text === null) return;
  const result = exercise.setQuestions(text);
  if (!result.ok) await report(result.text);
}

function toggleEnding(ending) {
  if (!exercise.endingToggleAllowed) return;
  const item = ui.items[ending];
  view.showTicked(item, item.getAttribute('aria-checked') !== 'true');
}

function mOptionsRegExcludeClick() {
  exercise.excludeRegularOption = !exercise.excludeRegularOption;
  view.showTicked(ui.mOptionsRegExclude, exercise.excludeRegularOption);
}

// Each help command empties the panel's text, then reads its file afresh. The file's bytes,
// when it is shown.
async function showHelpText(name) {
  view.clearHelp();
  const file = await fetchFile(name);
  const help = core.helpText(name, core.TReadFault[file.fault], file.content);
  if (!help.ok) {
    await report(help.text);
    return null;
  }
  view.showHelp(help.text);
  keepClassFile(name, file.content);
  return file.content;
}

// The grammar help, at the top of the section that teaches a rule.
async function showHelpSection(number) {
  const content = await showHelpText('help1.txt');
  if (content !== null) view.scrollHelpTo(core.helpSectionLine(content, number));
}

// The latest answer explained, form by form, with a button for each section of the grammar
// help that teaches its rules; the button closes the explanation and opens the help there.
async function mHelpExplainClick() {
  if (!exercise.explanationAvailable) return;
  const section = await showExplanation(exercise.explain());
  if (section) await showHelpSection(section.number);
}

function btCloseClick() {
  view.hideHelp();
  handBack(ui.btQuestion.disabled ? document.body : ui.btQuestion);
}

function mHelpAboutClick() {
  return showMessage('information', texts.programInformationCaption, texts.programInformationText);
}

// ---- The accent buttons and the field they write into.

function enter(ending, selectAll) {
  exercise.activeField = ending;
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
  const { fault, content } = await readDeviceFile(file, core.listSizeLimit);
  await useList(file.name, fault, content);
}

// A list given by a link to the page stands in for the class folder's list.
async function openLinkedList() {
  const file = await linkedListFile(core.listSizeLimit);
  if (file) await useList('adjectifs.txt', file.fault, file.content);
}

async function useList(name, fault, content) {
  const read = exercise.readList(name, core.TReadFault[fault], content);
  if (!read.ok) {
    await report(read.text);
    return;
  }
  exercise.setStartOptions();
  view.showTicked(ui.mOptionsRegExclude, exercise.excludeRegularOption);
  mExerciseNewClick();
  ui.btQuestion.focus();
}

// A command of the window, once the core is there, while the program runs and no dialog is
// open (a screen reader can still reach the window behind one).
function command(run) {
  return () => {
    if (core && !ended && !dialogOpen()) guarded(run);
  };
}

function bind() {
  bindMenus();
  // The desktop's keys that a browser leaves to its pages: F1 and F2. (Ctrl+N and Ctrl+Q
  // belong to the browser.)
  document.addEventListener('keydown', (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    if (dialogOpen() || !core || ended) return;
    const key = { F1: 'mHelpHelp', F2: 'mHelpExplain' }[event.key];
    if (!key) return;
    event.preventDefault();
    if (!$(key).disabled) $(key).click();
  });

  onItem('mExerciseNew', command(mExerciseNewClick));
  onItem('mExerciseReview', command(mExerciseReviewClick));
  onItem('mExerciseOpen', command(chooseFile));
  onItem('mOptionsQuestions', command(mOptionsQuestionsClick));
  onItem('mOptionsRegExclude', command(mOptionsRegExcludeClick));
  onItem('mHelpExplain', command(mHelpExplainClick));
  onItem('mHelpGrammar', command(() => showHelpText('help1.txt')));
  onItem('mHelpHelp', command(() => showHelpText('help2.txt')));
  onItem('mHelpAbout', command(mHelpAboutClick));

  ui.btQuestion.addEventListener('click', command(btQuestionClick));
  $('btClose').addEventListener('click', btCloseClick);

  for (const [id, letter] of Object.entries(ACCENTS)) {
    const button = $(id);
    // The field keeps the focus (and a phone its keyboard); the letter goes where the core
    // says, and the field is entered again.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      if (exercise) appendCharacter(exercise.activeField, letter);
    });
  }

  bindFiles((file) => guarded(() => openList(file)),
    () => !core || ended || dialogOpen());
  window.addEventListener('hashchange', command(openLinkedList));
}

// The endings' items and the answer fields, which the core names.
function bindEndings() {
  ui.items.forEach((item, ending) => onItem(item.id, command(() => toggleEnding(ending))));
  for (const field of ui.answers) {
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
  }
  watchEntering(ui.answers, (ending, selectAll) => {
    if (core && !ended) enter(ending, selectAll);
  });
}

// The start-up: the core with a fresh generator, the list of the page's folder (or the one its
// address carries), the first options and the first exercise, then the focus on the action
// button. A list that cannot be had is reported, and the page goes on with an empty list, as
// the desktop's window does.
async function formCreate() {
  bind();
  const seed = new Uint32Array(1);
  crypto.getRandomValues(seed);
  const [loaded, fetched] = await Promise.all([loadCore(), hasLinkedList() ? null : fetchFile('adjectifs.txt')]);
  view.connect(loaded);
  bindEndings();
  texts = loaded.texts();
  exercise = new loaded.TExercise(seed[0]);
  core = loaded;
  const list = fetched ?? (await linkedListFile(core.listSizeLimit));
  const read = exercise.readList('adjectifs.txt', core.TReadFault[list.fault], list.content);
  ui.btQuestion.disabled = false;
  if (read.ok) {
    if (fetched) keepClassFile('adjectifs.txt', fetched.content);
    exercise.setStartOptions();
    mExerciseNewClick();
    ui.btQuestion.focus();
  } else {
    ui.btQuestion.focus();
    await report(read.text);
  }
}

registerWorker();
formCreate();
