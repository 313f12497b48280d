// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// F10 opens the menu bar from the keyboard, as on the desktop.

class QAction;
class QMenuBar;

// From now on F10 pressed in the window of `bar` opens its first menu with the first item
// active; the arrow keys go on from there (Left and Right to the next menu), and Escape, or
// choosing an item, closes the menus and hands the focus back to the control that had it.
void OpenMenuBarWithF10(QMenuBar* bar);

// Opens the menu of the bar that holds `item` as F10 does, with `item` active, so that a
// screen reader says the menu and the item; Escape gives the focus back the same way. The bar
// must have been given to OpenMenuBarWithF10.
void OpenMenuOnItem(QMenuBar* bar, QAction* item);
