// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' fonts: the size their layouts are drawn at, and the fixed-pitch face.
#pragma once

#include <QFont>

class QWidget;

// The size of the windows' text: their layouts are drawn in pixels, at this size.
inline constexpr int kLayoutPixelSize = 17;

// Gives `form` its own face at kLayoutPixelSize and returns that font. A layout file knows only
// point sizes; call this before the form's controls exist, so that each lays out its text once,
// at the size it shows.
QFont SetLayoutFont(QWidget* form);

// The fixed-pitch face used where columns must line up (the evaluation line, the help text).
// "Consolas" is asked for first; where it is missing the font matcher falls back to any
// monospaced face instead of a proportional one.
QFont FixedPitchFont(int pixelSize);
