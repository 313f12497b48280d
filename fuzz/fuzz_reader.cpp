// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the content of adjectifs.txt: the reader must neither fault nor break its
// invariants, and must find exactly the entries the plain model of the format finds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/adjectives.h"
#include "listmodel.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace flexalia;
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    TAdjectives list;
    int32_t count = -1, irregular = -1;
    ParseAdjectives(content, list, count, irregular);
    int32_t seen = 0;
    for (const TAdjective& entry : list) {
        if (CharCount(entry.MS) > 20)
            std::abort();
        seen += IsRegular(entry) ? 0 : 1;
    }
    if (count != static_cast<int32_t>(list.size()) || irregular != seen)
        std::abort();

    const model::TModelList expected = model::ReadList(content);
    if (expected.entries.size() != list.size() || expected.irregular != irregular)
        std::abort();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TAdjective& a = list[i];
        const TAdjective& b = expected.entries[i];
        if (a.MS != b.MS || a.FemCode != b.FemCode || a.PlurCode != b.PlurCode)
            std::abort();
    }
    return 0;
}
