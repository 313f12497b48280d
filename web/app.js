// SPDX-License-Identifier: GPL-3.0-or-later
// The main window of the web edition: its commands and its start-up. Each command of the
// learner goes to the core's window model (TDrill, through core.js), which says everything the
// window shows next and in which order; view.js draws it, and this module runs its steps.
// Menus, dialogs, files and the focus keep their own mechanics apart.
import { loadCore } from './core.js';
import * as view from './view.js';
import { $, ui } from './view.js';
import { bindMenus, onItem, openMenuAt } from './menus.js';
import { showMessage, showErrorReport, askQuestions, showExplanation, dialogOpen } from './dialogs.js';
import { registerWorker, keepClassFile } from './offline.js';
import { fetchFile, limited, readDeviceFile, hasLinkedList, linkedListFile, bindFiles, chooseFile } from './files.js';
import { handBack, watchEntering } from './focus.js';
import { bindPhone } from './phone.js';

// The page's own program help, beside its files: the desktop's help2.txt speaks of the
// desktop's window (Quitter, the End key after an accent...), this one of the page.
const PROGRAM_HELP = 'help-page.txt';
// The class's list, the core's adjectifs.txt: fetched beside the core (as index.html preloads
// it), before the core can name it.
const LIST_FILE = 'adjectifs.txt';

let core = null; // the core's module
let drill = null; // the page's one drill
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

// A state drawn: its picture, then its steps in order. A message box holds back the steps
// after it until it is closed; a command that a step sets off (a field entered as the focus
// moves into it) is drawn within.
async function draw(state) {
  view.render(state);
  for (const step of state.steps) {
    switch (step.kind) {
      case 'Announce':
        view.announce(step.text);
        break;
      case 'Message':
        await showMessage(step.icon === 'Error' ? 'error' : 'information', step.caption, step.text);
        break;
      case 'Focus':
        focusControl(view.element(step.control));
        break;
      case 'SelectAll':
        view.element(step.control)?.select();
        break;
      case 'ResetFields':
        view.resetFields(state);
        break;
      case 'EnableAction':
        view.enableAction(state);
        break;
      case 'Explain':
        await explainAnswer();
        break;
      default:
        break;
    }
  }
}

// A menu item takes the focus in its open menu; no control is the page itself.
function focusControl(element) {
  if (!element) document.activeElement?.blur();
  else if (element.closest('.menubar')) openMenuAt(element);
  else element.focus();
}

// ---- The commands.

async function mOptionsQuestionsClick() {
  const text = await askQuestions(drill.questionsBox);
  // Cancel, Escape and the close box leave the option as it was.
  if (text === null) return;
  const result = drill.setQuestions(text);
  if (result.ok) await draw(drill.state);
  else await report(result.text);
}

// Each help command empties the panel's text, then reads its file afresh. The file's bytes,
// when it is shown.
async function showHelpText(name) {
  view.clearHelp();
  const file = limited(await fetchFile(name), core.helpSizeLimit);
  const help = core.helpText(name, file.fault, file.content);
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
  const content = await showHelpText(core.grammarHelpFile);
  if (content !== null) view.scrollHelpTo(core.helpSectionLine(content, number));
}

// The latest answer explained, form by form, with a button for each section of the grammar
// help that teaches its rules; the button closes the explanation and opens the help there.
async function explainAnswer() {
  const section = await showExplanation(drill.explanation);
  if (section) await showHelpSection(section.number);
}

function btCloseClick() {
  view.hideHelp();
  handBack(ui.btQuestion.disabled ? document.body : ui.btQuestion);
}

function mHelpAboutClick() {
  const about = core.about();
  return showMessage('information', about.caption, about.text);
}

// ---- Lists opened from the device or given by a link: read by the same reader, with the
// same limits. The new list is used as a list read at start-up: the first options, a new
// exercise.

async function openList(file) {
  const { fault, content } = await readDeviceFile(file, core.listSizeLimit);
  await useList(file.name, fault, content);
}

// A list given by a link to the page stands in for the class folder's list.
async function openLinkedList() {
  const file = await linkedListFile(core.listSizeLimit);
  if (file) await useList(LIST_FILE, file.fault, file.content);
}

// A list the learner chose (a file, a link): one that is no list leaves the one in use.
async function useList(name, fault, content) {
  const read = drill.openList(name, fault, content, true);
  if (read.ok) await draw(drill.state);
  else await report(read.text);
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

  onItem('mExerciseNew', command(() => draw(drill.new())));
  onItem('mExerciseReview', command(() => draw(drill.review())));
  onItem('mExerciseOpen', command(chooseFile));
  onItem('mOptionsQuestions', command(mOptionsQuestionsClick));
  onItem('mOptionsRegExclude', command(() => draw(drill.toggleExcludeRegular())));
  onItem('mHelpExplain', command(() => draw(drill.explain())));
  onItem('mHelpGrammar', command(() => showHelpText(core.grammarHelpFile)));
  onItem('mHelpHelp', command(() => showHelpText(PROGRAM_HELP)));
  onItem('mHelpAbout', command(mHelpAboutClick));

  ui.btQuestion.addEventListener('click', command(() => draw(drill.action())));
  $('btClose').addEventListener('click', btCloseClick);

  bindFiles((file) => guarded(() => openList(file)),
    () => !core || ended || dialogOpen());
  window.addEventListener('hashchange', command(openLinkedList));
}

// The controls that the core names: the endings' items, the answer fields and the accents.
function bindControls() {
  bindPhone(() => ui.btQuestion.click());
  ui.items.forEach((item, ending) => onItem(item.id, command(() => draw(drill.toggleEnding(ending)))));
  ui.answers.forEach((field, ending) => {
    // Every change of the text, typed, pasted or undone, so that the core has what the field holds.
    field.addEventListener('input', command(() => draw(drill.type(ending, field.value))));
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
  });
  watchEntering(ui.answers, (ending, how) => command(() => draw(drill.enter(ending, how)))());
  ui.accents.forEach((button, accent) => {
    // The field keeps the focus (and a phone its keyboard); the letter goes where the core
    // says.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', command(() => draw(drill.accent(accent))));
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
  const [loaded, fetched] = await Promise.all([loadCore(), hasLinkedList() ? null : fetchFile(LIST_FILE)]);
  view.connect(loaded);
  bindControls();
  drill = new loaded.TDrill(seed[0]);
  core = loaded;
  const list = fetched ? limited(fetched, core.listSizeLimit) : await linkedListFile(core.listSizeLimit);
  const read = drill.openList(LIST_FILE, list.fault, list.content, false);
  if (read.ok && fetched) keepClassFile(LIST_FILE, fetched.content);
  await guarded(() => draw(drill.state));
  if (!read.ok) await report(read.text);
}

registerWorker();
formCreate();
