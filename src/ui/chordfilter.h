// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeps Alt, Ctrl and Super (Meta) chords from typing into an answer edit.

class QLineEdit;

// From now on a key pressed in `edit` with Alt, Ctrl or Super held inserts no text, while the
// edit's own chords (copy, paste, undo, select all, word moves...) still work. AltGr is not Alt and
// types as usual.
void KeepChordsFromTyping(QLineEdit* edit);
