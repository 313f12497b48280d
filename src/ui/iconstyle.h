// SPDX-License-Identifier: GPL-3.0-or-later
// The application's style: the platform's own, except for two of its icons. The menu bar's
// extension button gets its icon only once the button is drawn, and every message box shares
// one icon for each of its buttons and of its kinds.
#pragma once

// A menu bar makes that button, and asks the style for its icon, as it is made; the button shows
// only when the menu does not fit the window, which at the window's size it does. Loading the
// icon makes Qt try the image file on every image plugin installed (with an SVG one, the SVG
// module too): some 1.5 ms of processor time and 0.3 to 0.4 MiB of memory on every start, for
// nothing drawn.

class QStyle;

// Makes the application's current style the base of this one. Call once, after the application
// object exists and before the first window is made.
void UseIconStyle();

// The style itself, on `base` (which it takes over), for tests.
QStyle* NewIconStyle(QStyle* base);
