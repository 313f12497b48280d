// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The list tool's French catalogue (src/tools/po/fr.po, compiled by msgfmt and built into the
// workshop's module) as the judge's translation: the workshop speaks French, with the very
// texts the tool prints under a French locale. Read from the compiled catalogue's own tables,
// as gettext reads it, since the module has no gettext of its own.

#include <string_view>

#include "judge/messages.h"

namespace flexalia {

// The translation that the catalogue `mo` (the bytes of a .mo file, which outlive it) gives.
// Throws TError for bytes that are no catalogue, or one whose plural rule is not French's.
TTranslation CatalogueTranslation(std::string_view mo);

} // namespace flexalia
