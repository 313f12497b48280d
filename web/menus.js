// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar: a title opens its items; choosing one, Escape or a click elsewhere closes
// them, and the focus goes back to where it was before the menu was opened.
import { $ } from './view.js';
import { handBack } from './focus.js';

let menuReturn = null;

export function closeMenus(giveBack = false) {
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

// The menu of `item` opened with the item active, as the menu key opens it; closed, it gives
// the focus to its title.
export function openMenuAt(item) {
  const title = item.closest('.menu').querySelector('.menutitle');
  if (title.getAttribute('aria-expanded') !== 'true') {
    closeMenus();
    title.setAttribute('aria-expanded', 'true');
    $(title.getAttribute('aria-controls')).hidden = false;
  }
  menuReturn = null;
  item.focus();
}

// A menu item's command runs once the menu has closed and handed the focus back.
export function onItem(id, command) {
  $(id).addEventListener('click', () => {
    closeMenus(true);
    command();
  });
}

export function bindMenus() {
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
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && event.target.closest?.('.menubar')) {
      const title = document.querySelector('.menutitle[aria-expanded="true"]');
      closeMenus();
      if (title) title.focus();
    }
  });
}
