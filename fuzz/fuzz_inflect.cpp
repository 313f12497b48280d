// SPDX-License-Identifier: GPL-3.0-or-later
// Any word bytes and any two code bytes: the rules must neither fault nor depend on anything
// but the entry.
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
    return 0;
}
