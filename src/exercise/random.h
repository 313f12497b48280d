// SPDX-License-Identifier: GPL-3.0-or-later
// The generator every draw of the exercise comes from.
#pragma once

#include <cstdint>
#include <functional>

namespace flexalia {

// A generator of uniform integers in 0 .. n - 1 (n >= 1).
using TRandom = std::function<int32_t(int32_t n)>;
// The program's generator, seeded once from the milliseconds since the system started.
TRandom TickSeededRandom();
// The same generator from a seed of the caller's (the web page's, whose clock starts with it).
TRandom SeededRandom(uint32_t seed);

} // namespace flexalia
