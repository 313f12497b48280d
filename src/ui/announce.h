// SPDX-License-Identifier: GPL-3.0-or-later
// Announce: a text said by the screen reader at once, wherever the focus is.
#pragma once

class QString;
class QWidget;

// Has a screen reader say `text` now, after what it is saying, without moving the focus: the
// question as it is drawn, the verdict and the score while the focus stays on the action
// button. `window` holds the notification that carries the text (one for its whole life);
// without an assistive technology listening this costs nothing but a string copy.
void Announce(QWidget* window, const QString& text);
