// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/random.h"

#include <chrono>
#include <memory>
#include <random>

namespace flexalia {

TRandom TickSeededRandom() {
    // steady_clock counts from boot on Linux, the nearest thing to the system's tick count.
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    return SeededRandom(static_cast<uint32_t>(ticks));
}

TRandom SeededRandom(uint32_t seed) {
    // Shared so that every copy of the generator continues one sequence.
    auto engine = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(seed));
    return [engine](int32_t n) -> int32_t {
        if (n <= 1) {
            return 0;
        }
        std::uniform_int_distribution<int32_t> uniform(0, n - 1);
        return uniform(*engine);
    };
}

} // namespace flexalia
