// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writing a file so that nobody ever sees it half-written: the bytes go to a temporary file in
// the same folder, are flushed to the disk, and the temporary file is then renamed over (or,
// when nothing may be replaced, onto) the name.

#include <functional>
#include <string>
#include <string_view>

namespace flexalia {

enum class TReplace { Never, Allowed };

// Throws TError naming the file and the system's reason; on failure the name holds what it
// held before and the temporary file is removed. With TReplace::Never an existing file of that
// name is kept and reported.
void WriteFileAtomically(const std::string& path, std::string_view bytes, TReplace replace,
                         unsigned mode = 0644);

// The same, for content too large to hold at once: `produce` hands it over piece by piece to
// the writer it is given.
using TWriter = std::function<void(std::string_view)>;
void WriteFileAtomically(const std::string& path,
                         const std::function<void(const TWriter&)>& produce, TReplace replace,
                         unsigned mode = 0644);

} // namespace flexalia
