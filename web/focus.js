// SPDX-License-Identifier: GPL-3.0-or-later
// The focus as the browser gives it, and how an answer field received it: by the mouse, by the
// keyboard or the program, or handed back (a dialog or a menu closing, the window coming back
// to the front), which the core's model tells apart.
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

// Calls `onEnter(index, how)` when the field `fields[index]` receives the focus, `how` being
// the name of the core's TEntry: Keyboard (or the program), Pointer or HandedBack.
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
    if (index >= 0) onEnter(index, handedBack ? 'HandedBack' : byPointer ? 'Pointer' : 'Keyboard');
  });
  window.addEventListener('blur', () => {
    focusedAtBlur = document.activeElement;
  });
}
