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
    // The lines told follow each other from 1, and the entries among them are the list's.
    int32_t lastNumber = 0, entriesTold = 0;
    ParseAdjectives(content, list, count, irregular, [&](const TListLine& line) {
        if (line.Number != lastNumber + 1 || line.Text.data() < content.data() ||
            line.Text.data() + line.Text.size() > content.data() + content.size())
            std::abort();
        lastNumber = line.Number;
        if ((line.Kind == TLineKind::Entry) != (line.Entry == entriesTold))
            std::abort();
        entriesTold += line.Kind == TLineKind::Entry ? 1 : 0;
    });
    if (entriesTold != count)
        std::abort();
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
