// SPDX-License-Identifier: GPL-3.0-or-later
// What a phone needs of the window, which the desktop's has no use for. Its keyboard has no
// Tab: Enter (its Next or Go key) in an answer field goes to the next field asked, and on the
// last one does Réponse. Its keyboard covers half the screen: the field typed in and the
// action button are kept in the part that stays in view, and the adjective with them where
// it fits.
import { ui } from './view.js';

const MARGIN = 8; // pixels kept around what is brought into view
const touch = window.matchMedia('(pointer: coarse)');
// The answer fields asked, in the core's order.
function enabledAnswers() {
  return ui.answers.filter((field) => !field.disabled);
}

// Each field's Enter key says what it does: Next, or Go on the last field asked.
function labelEnterKeys() {
  const asked = enabledAnswers();
  asked.forEach((field, i) => field.setAttribute('enterkeyhint', i < asked.length - 1 ? 'next' : 'go'));
}

// The part of the window from the adjective to the action button, and to the verdict once
// there is one, inside the visual viewport (the part the on-screen keyboard leaves); when it
// does not fit, the adjective and the button, else from the control focused on, else the
// end of that part.
function keepInView() {
  const view = window.visualViewport;
  const focused = document.activeElement;
  // Only a touch screen has an on-screen keyboard; a mouse would lose its click to the scroll.
  if (!view || !touch.matches || !(ui.answers.includes(focused) || focused === ui.btQuestion)) return;
  const top = (element) => element.getBoundingClientRect().top - MARGIN;
  const end = ui.edEval.childElementCount ? ui.edEval : ui.btQuestion;
  const bottom = Math.max(ui.btQuestion.getBoundingClientRect().bottom, end.getBoundingClientRect().bottom) + MARGIN;
  let from = top(ui.edAdjMS);
  let to = bottom;
  if (to - from > view.height) to = ui.btQuestion.getBoundingClientRect().bottom + MARGIN;
  if (to - from > view.height) [from, to] = [top(focused), bottom];
  if (to - from > view.height) from = to - view.height;
  // Rectangles are in the layout viewport; the visual one lies at offsetTop inside it.
  if (from < view.offsetTop) window.scrollBy(0, from - view.offsetTop);
  else if (to > view.offsetTop + view.height) window.scrollBy(0, to - view.offsetTop - view.height);
}

export function bindPhone(pressAction) {
  new MutationObserver(labelEnterKeys).observe(document.querySelector('.question'), {
    subtree: true,
    attributeFilter: ['disabled'],
  });
  labelEnterKeys();
  ui.answers.forEach((field) => {
    field.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.isComposing || event.altKey || event.ctrlKey || event.metaKey) return;
      event.preventDefault();
      const asked = enabledAnswers();
      const next = asked[asked.indexOf(field) + 1];
      if (next) next.focus();
      else pressAction();
    });
  });
  document.addEventListener('focusin', () => requestAnimationFrame(keepInView));
  new MutationObserver(() => requestAnimationFrame(keepInView)).observe(ui.edEval, { childList: true });
  window.visualViewport?.addEventListener('resize', keepInView);
}
