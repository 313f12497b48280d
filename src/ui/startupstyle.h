// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application's style: the platform's own, except that the menu bar's extension button gets
// its icon only once the button is drawn, and that every message box shares one icon for each of
// its buttons and of its kinds.
//
// A menu bar makes that button, and asks the style for its icon, as it is made; the button shows
// only when the menu does not fit the window, which at the window's size it does. Loading the
// icon makes Qt try the image file on every image plugin installed (with an SVG one, the SVG
// module too): milliseconds and most of a megabyte on every start, for nothing drawn.

class QStyle;

// Makes the application's current style the base of this one. Call once, after the application
// object exists and before the first window is made.
void UseStartupStyle();

// The style itself, on `base` (which it takes over), for tests.
QStyle* NewStartupStyle(QStyle* base);
