// SPDX-License-Identifier: GPL-3.0-or-later
// The delivered list, which several benchmarks time their work on: its path in the source
// tree, and its bytes (empty when it cannot be read).
#pragma once

#include <string>
#include <utility>

#include "data/adjectives.h"
#include "file/readfile.h"

namespace flexalia::bench {

inline std::string DeliveredListPath() {
    return std::string(FLEXALIA_SHARE) + "/" + kAdjectiveFileName;
}

inline std::string DeliveredList() {
    TFileContent content = ReadFileContent(DeliveredListPath(), kListSizeLimit);
    return content ? std::move(content.Bytes) : std::string();
}

} // namespace flexalia::bench
