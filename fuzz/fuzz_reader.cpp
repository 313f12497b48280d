// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the content of adjectifs.txt: the reader must neither fault nor break its
// invariants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/adjectives.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace flexalia;
    TAdjectives list;
    int32_t count = -1, irregular = -1;
    ParseAdjectives(std::string_view(reinterpret_cast<const char*>(data), size), list, count,
                    irregular);
    int32_t seen = 0;
    for (const TAdjective& entry : list) {
        if (CharCount(entry.MS) > 20)
            std::abort();
        seen += IsRegular(entry) ? 0 : 1;
    }
    if (count != static_cast<int32_t>(list.size()) || irregular != seen)
        std::abort();
    return 0;
}
