// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The list tool's messages in the user's language, through gettext: French under a French
// locale, English (as the sources write them) otherwise. The catalogue is po/fr.po, compiled
// at build time and installed where the tool finds it from its own location. The messages
// themselves are written as judge/messages.h says, the tool's as the judge's; the messages
// that the program itself shows ("File not found") are the core's and stay as they are.

#include "judge/messages.h"

namespace flexalia {

// Takes the language of messages from the environment (LC_ALL, LC_MESSAGES, LANG, LANGUAGE),
// opens the catalogue and hands gettext's translation to the messages; until then, and without
// a catalogue, every message stays English.
void StartTranslations();

} // namespace flexalia
