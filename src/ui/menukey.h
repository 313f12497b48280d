// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// F10 opens the menu bar from the keyboard, as on the desktop.

class QMenuBar;

// From now on F10 pressed in the window of `bar` opens its first menu with the first item
// active; the arrow keys go on from there (Left and Right to the next menu), and Escape, or
// choosing an item, closes the menus and hands the focus back to the control that had it.
void OpenMenuBarWithF10(QMenuBar* bar);
