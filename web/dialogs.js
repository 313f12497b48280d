// SPDX-License-Identifier: GPL-3.0-or-later
// The page's dialogs. Each is modal and returns when closed; the focus then goes back to where
// it was, which does not count as entering an answer field.
import { $ } from './view.js';
import { closeMenus } from './menus.js';
import { handBack, handingBackWhile } from './focus.js';

// The value of the button in `buttons` (value -> button) that closed `dialog`, or
// `cancelValue` for Escape.
export function runDialog(dialog, buttons, cancelValue) {
  const returnTo = document.activeElement;
  // A field gets its caret and selection back with the focus.
  const selection = typeof returnTo?.selectionStart === 'number'
    ? [returnTo.selectionStart, returnTo.selectionEnd, returnTo.selectionDirection]
    : null;
  return new Promise((resolve) => {
    const finish = (value) => {
      for (const [button, handler] of handlers) button.removeEventListener('click', handler);
      dialog.removeEventListener('cancel', onCancel);
      handingBackWhile(() => dialog.close());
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

// The number-of-questions box: the text accepted by OK, or null for Cancel, Escape and the
// close box.
export async function askQuestions(caption, prompt, text) {
  $('dQuestionsCaption').textContent = caption;
  $('dQuestionsPrompt').textContent = prompt;
  const box = $('edQuestionsBox');
  box.value = text;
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

// An explanation ({lines, sections}) with a button for each of its sections: the section
// chosen, or null for Fermer.
export async function showExplanation(explanation) {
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
  return chosen === 'close' ? null : explanation.sections[Number(chosen)];
}
