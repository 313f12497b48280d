// SPDX-License-Identifier: GPL-3.0-or-later
// The focus as the browser gives it. Entering an answer field, by the mouse, the keyboard or
// the program, makes it the accent buttons' target; from the keyboard or the program it also
// selects the whole text. Focus handed back (a dialog or a menu closing, the window coming
// back to the front) is no entering.
let handingBack = false;
let pointerInField = null;
let focusedAtBlur = null;

// Runs `work`, which may move the focus, as a handing back.
export function handingBackWhile(work) {
  handingBack = true;
  try {
    work();
  } finally {
    handingBack = false;
  }
}

export function handBack(element) {
  if (!element || !element.isConnected) return;
  handingBackWhile(() => element.focus());
}

// Calls `onEnter(index, selectAll)` when the field `fields[index]` is entered.
export function watchEntering(fields, onEnter) {
  for (const field of fields) {
    field.addEventListener('pointerdown', () => {
      pointerInField = field;
    });
  }
  document.addEventListener('focusin', (event) => {
    const handedBack = handingBack || event.target === focusedAtBlur;
    focusedAtBlur = null;
    const byPointer = pointerInField === event.target;
    pointerInField = null;
    const index = fields.indexOf(event.target);
    if (index >= 0 && !handedBack) onEnter(index, !byPointer);
  });
  window.addEventListener('blur', () => {
    focusedAtBlur = document.activeElement;
  });
}
