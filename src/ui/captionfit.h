// SPDX-License-Identifier: GPL-3.0-or-later
// Labels that fit their captions into the room the layout gives them.
#pragma once

class QLabel;
class QString;

// A label is as wide as its caption, and grows with it; it never gets narrower than the layout
// drew it. The face that stands in for the one the layout was drawn with may be wider (DejaVu
// Sans, the only one of a plain Debian, by about a seventh), so a caption that would then run
// into the control beside it is set a little condensed instead, just enough to clear it: same
// face, same height, same place.
void FitCaption(QLabel* label);

// Sets the caption of `label`, then fits it.
void SetCaption(QLabel* label, const QString& caption);
