// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// The fixed-pitch face used where columns must line up (the evaluation line, the help text).
// "Consolas" is asked for first; where it is missing the font matcher falls back to any
// monospaced face instead of a proportional one.
QFont FixedPitchFont(int pixelSize);
