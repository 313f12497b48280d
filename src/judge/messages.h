// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The messages of the judge and of whoever shows its verdicts, written in English in the
// sources, each inside Tr("..."), TrFill("...", {values}), TrPlural("one", "many", n) or
// TrLater("..."), so that one catalogue gathers them all (src/tools/po/fr.po, whose test fails
// while a message has no French). A front end gives them its language by handing over its
// translation once, before any message is asked for: the list tool hands gettext's. Until then
// every message stays English. Nothing here knows of locales or catalogue files.

#include <initializer_list>
#include <string>
#include <string_view>

namespace flexalia {

// A front end's translation: a message's text in its language, and the text for a count
// (`one` or `many` in English, the language's own plural forms else). Either may be left out.
struct TTranslation {
    const char* (*Message)(const char* message) = nullptr;
    const char* (*Plural)(const char* one, const char* many, unsigned long count) = nullptr;
};

// From now on, messages are translated by `translation`.
void SetTranslation(const TTranslation& translation);

// Marks a message for the catalogue where it is written, to be translated where it is shown.
constexpr const char* TrLater(const char* message) {
    return message;
}

// The message in the user's language.
const char* Tr(const char* message);

// The message for `count`, in the user's language.
const char* TrPlural(const char* one, const char* many, unsigned long count);

// The message in the user's language with its "%s" filled in order by `values` ("%1$s",
// "%2$s" name a value by its place, so that a translation may put them in another order;
// "%%" is a "%").
std::string TrFill(const char* message, std::initializer_list<std::string_view> values);

// `text` with its "%s", "%1$s" ... filled by `values`, as TrFill does after translating.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

} // namespace flexalia
