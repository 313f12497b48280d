// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The list tool's own messages in the user's language, through gettext: French under a French
// locale, English (as the sources write them) otherwise. The catalogue is po/fr.po, compiled
// at build time and installed where the tool finds it from its own location.
//
// A new message is written in English inside Tr("..."), TrFill("...", {values}) or
// TrPlural("one", "many", n), with its French in po/fr.po; a test fails while a message of the
// sources has none. The messages that the program itself shows ("File not found") are the
// core's and stay as they are.

#include <initializer_list>
#include <string>
#include <string_view>

namespace flexalia {

// Takes the language of messages from the environment (LC_ALL, LC_MESSAGES, LANG, LANGUAGE)
// and opens the catalogue; until then, and without a catalogue, every message stays English.
void StartTranslations();

// The message in the user's language.
const char* Tr(const char* message);

// The message for `count`: `one` or `many` in English, the language's own plural forms else.
const char* TrPlural(const char* one, const char* many, unsigned long count);

// The message in the user's language with its "%s" filled in order by `values` ("%1$s",
// "%2$s" name a value by its place, so that a translation may put them in another order;
// "%%" is a "%").
std::string TrFill(const char* message, std::initializer_list<std::string_view> values);

// `text` with its "%s", "%1$s" ... filled by `values`, as TrFill does after translating.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

} // namespace flexalia
