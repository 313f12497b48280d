// SPDX-License-Identifier: GPL-3.0-or-later
// The page's dialogs. Each is modal and returns when closed; the focus then goes back to where
// it was, which does not count as entering an answer field.
//
// The page makes them modal itself: a backdrop takes the pointer, the focus stays inside and
// Escape cancels. A dialog shown modal by the browser takes the rest of the page out of the
// accessibility tree, and a screen reader whose place was there (Orca) then says nothing of
// the dialog as it opens. For the same reason a dialog that closes stays in the tree, unseen,
// for a moment: the focus handed back is then said. What the page had just given the screen
// reader to say (a verdict and the score, before the end message) is said as the dialog's
// description, before its text, and not again once it closes.
import { $ } from './view.js';
import { closeMenus } from './menus.js';
import { handBack, handingBackWhile } from './focus.js';

const LINGER_MS = 1000; // how long a dialog closed stays in the accessibility tree
const FOCUSABLE = 'button:not([hidden]):not(:disabled), input:not(:disabled), [tabindex="0"]';

// Whether the live region's text was set since the learner last pressed a key or the pointer:
// not yet heard, then.
let unheard = false;
const spoken = new MutationObserver(() => {
  unheard = $('asked').textContent !== '';
});
spoken.observe($('asked'), { childList: true, characterData: true, subtree: true });
for (const type of ['keydown', 'pointerdown']) {
  document.addEventListener(type, () => {
    spoken.takeRecords();
    unheard = false;
  }, true);
}

export function dialogOpen() {
  return document.querySelector('dialog[open]') !== null;
}

// The dialog that has just closed and is still in the accessibility tree: ends that now.
let lingering = null;

function open(dialog) {
  lingering?.();
  const described = dialog.getAttribute('aria-describedby');
  // Set in this very task, the text may not have been seen by the observer yet.
  if (spoken.takeRecords().length) unheard = $('asked').textContent !== '';
  const before = $('dUnheard');
  before.textContent = unheard ? $('asked').textContent : '';
  $('asked').textContent = '';
  if (before.textContent) dialog.setAttribute('aria-describedby', `dUnheard ${described ?? ''}`.trim());
  $('backdrop').hidden = false;
  dialog.show();
  const first = dialog.querySelector('[autofocus]') ?? dialog.querySelector(FOCUSABLE);
  first?.focus();
  // The focus kept inside, Escape as Cancel.
  const keep = (event) => {
    if (!dialog.contains(event.target)) (dialog.querySelector(FOCUSABLE) ?? dialog).focus();
  };
  document.addEventListener('focusin', keep);
  return () => {
    document.removeEventListener('focusin', keep);
    if (described === null) dialog.removeAttribute('aria-describedby');
    else dialog.setAttribute('aria-describedby', described);
    $('backdrop').hidden = true;
    dialog.close();
    dialog.classList.add('closing');
    // Once the focus has been handed back, nothing in the dialog gone can take it again
    // (a screen reader's browse mode would put it back there).
    const controls = [...dialog.querySelectorAll('button, input, [tabindex]')];
    const was = controls.map((control) => [control.disabled, control.getAttribute('tabindex')]);
    queueMicrotask(() => {
      for (const control of controls) {
        if ('disabled' in control) control.disabled = true;
        else control.removeAttribute('tabindex');
      }
    });
    lingering = () => {
      clearTimeout(timer);
      dialog.classList.remove('closing');
      controls.forEach((control, i) => {
        if ('disabled' in control) control.disabled = was[i][0];
        else if (was[i][1] !== null) control.setAttribute('tabindex', was[i][1]);
      });
      lingering = null;
    };
    const timer = setTimeout(lingering, LINGER_MS);
  };
}

// The value of the button in `buttons` (value -> button) that closed `dialog`, or
// `cancelValue` for Escape.
export function runDialog(dialog, buttons, cancelValue) {
  const returnTo = document.activeElement;
  // A field gets its caret and selection back with the focus.
  const selection = typeof returnTo?.selectionStart === 'number'
    ? [returnTo.selectionStart, returnTo.selectionEnd, returnTo.selectionDirection]
    : null;
  return new Promise((resolve) => {
    let close = null;
    const finish = (value) => {
      for (const [button, handler] of handlers) button.removeEventListener('click', handler);
      dialog.removeEventListener('keydown', onCancel);
      handingBackWhile(close);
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
      if (event.key !== 'Escape') return;
      event.preventDefault();
      finish(cancelValue);
    };
    dialog.addEventListener('keydown', onCancel);
    closeMenus();
    close = open(dialog);
  });
}

// The program's own messages: a caption, a text, an icon and OK.
export function showMessage(kind, caption, text) {
  $('dMessageCaption').textContent = caption;
  $('dMessageText').textContent = text.replaceAll('\r\n', '\n');
  const icon = $('dMessageIcon');
  icon.className = `icon ${kind}`;
  icon.textContent = kind === 'error' ? '\u2716' : '\u2139';
  return runDialog($('dMessage'), { ok: $('dMessageOk') }, 'ok');
}

// The application-wide error report, with its text: 'ok' or 'abort'.
export function showErrorReport(text) {
  $('dErrorText').textContent = text.replaceAll('\r\n', '\n');
  return runDialog($('dError'), { ok: $('dErrorOk'), abort: $('dErrorAbort') }, 'ok');
}

// The number-of-questions box ({caption, prompt, text, range}, its bounds in words for a
// screen reader): the text accepted by OK, or null for Cancel, Escape and the close box.
export async function askQuestions({ caption, prompt, text, range }) {
  $('dQuestionsCaption').textContent = caption;
  $('dQuestionsPrompt').textContent = prompt;
  const box = $('edQuestionsBox');
  box.value = text;
  box.setAttribute('aria-description', range);
  const onEnter = (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      $('dQuestionsOk').click();
    }
  };
  box.addEventListener('keydown', onEnter);
  const choice = runDialog($('dQuestions'), { ok: $('dQuestionsOk'), cancel: $('dQuestionsCancel') }, 'cancel');
  box.select();
  const answer = await choice;
  box.removeEventListener('keydown', onEnter);
  return answer === 'ok' ? box.value : null;
}

// The explanation's lines laid out for reading, their text unchanged (say-all reads it as the
// desktop's): as the core gives them, each heading stands out, and each piece that differs
// from the other text, in the lines that quote the answer and the form, is marked by colour
// and underline as well as by its brackets.
function layOutExplanation(lines) {
  const nodes = [];
  lines.forEach((line, i) => {
    if (i > 0) nodes.push('\n');
    const pieces = line.pieces.map(({ text, differs }) => {
      if (!differs) return text;
      const span = document.createElement('span');
      span.className = 'differs';
      span.textContent = text;
      return span;
    });
    if (!line.heading) {
      nodes.push(...pieces);
      return;
    }
    const heading = document.createElement('strong');
    heading.className = 'heading';
    heading.append(...pieces);
    nodes.push(heading);
  });
  return nodes;
}

// An explanation ({lines, sections}) with a button for each of its sections: the section
// chosen, or null for Fermer.
export async function showExplanation(explanation) {
  $('edExplain').replaceChildren(...layOutExplanation(explanation.lines));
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
  return chosen === 'close' ? null : explanation.sections[Number(chosen)];
}
