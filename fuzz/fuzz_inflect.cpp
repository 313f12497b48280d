// SPDX-License-Identifier: GPL-3.0-or-later
// Any word bytes and any two code bytes: the rules must neither fault nor depend on anything
// but the entry, and the rule named beside each form must agree with the form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "inflection/inflect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace flexalia;
    if (size < 2)
        return 0;
    TAdjective entry;
    entry.FemCode = static_cast<char>(data[0]);
    entry.PlurCode = static_cast<char>(data[1]);
    entry.MS.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    const TForms first = InflectAdjective(entry);
    const TForms again = InflectAdjective(entry);
    if (first.FS != again.FS || first.MP != again.MP || first.FP != again.FP)
        std::abort();
    // The feminine plural is always the feminine singular with "s", unless the invariable
    // codes set all three forms at once.
    if (first.FP != first.FS + "s" && first.FP != entry.MS)
        std::abort();
    const TInflection ruled = InflectWithRules(entry);
    if (ruled.Forms.FS != first.FS || ruled.Forms.MP != first.MP || ruled.Forms.FP != first.FP)
        std::abort();
    // Every rule gives some text, so no rule is named exactly where a form is empty; and the
    // feminine plural stands on a rule exactly where the feminine singular does.
    if ((ruled.Rules.FS == TRule::NoRule) != first.FS.empty() ||
        (ruled.Rules.MP == TRule::NoRule) != first.MP.empty() ||
        (ruled.Rules.FP == TRule::NoRule) != (ruled.Rules.FS == TRule::NoRule))
        std::abort();
    return 0;
}
